#pragma once

#include "protocol/link_observer.h"

#include <QByteArray>

// Whether a received text is the reply that the last command sent asks for. The check byte is
// tested apart from this.
bool erwartet(const QByteArray& instring, const QByteArray& lastCommand);

// What one read is, judged as the reply to the last command: an answer to act on, or why not.
ReplyKind JudgeReply(const QByteArray& instring, const QByteArray& lastCommand);
