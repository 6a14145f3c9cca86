#pragma once

#include <QByteArray>

// Whether a received text is the reply that the last command sent asks for. The check byte is
// tested apart from this.
bool erwartet(const QByteArray& instring, const QByteArray& lastCommand);
