#pragma once

#include "protocol/link_observer.h"

#include <QByteArray>

// Whether a received text is the reply that the last command sent asks for. The check byte is
// tested apart from this.
bool erwartet(const QByteArray& instring, const QByteArray& lastCommand);

// What one read is, judged as the reply to the last command: an answer to act on, or why not.
ReplyKind JudgeReply(const QByteArray& instring, const QByteArray& lastCommand);

// One read, judged and read: the one reading of a reply that the cycle acts on and the link
// events and the traffic monitor follow.
struct DecodedReply {
    ReplyKind kind = ReplyKind::TooShort;
    ControllerAnswer answer =
        ControllerAnswer::None;  // what an answer says; None for anything else
    quint16 word = 0;            // of a value
};
DecodedReply Decode(const QByteArray& lastCommand, const QByteArray& reply);
