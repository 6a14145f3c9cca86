#pragma once

#include "params/param_def.h"
#include "protocol/frame.h"

#include <QByteArray>
#include <QString>

// The address frame that selects a row's device address.
Frame AddressFrame(const ParamDef& row);

// The write frame that carries a device word.
Frame WriteFrame(quint16 word);

// What the controller's answer to a write frame says of the word: a write frame accepts any
// reply, and its first byte tells.
enum class WriteAnswer { Written, Refused, Unknown };
WriteAnswer WriteAnswerOf(const QByteArray& reply);

// The length of the version text a version reply announces in its third byte; the text follows
// the reply's head and may come in pieces.
int AnnouncedVersionLength(const QByteArray& reply);

// The firmware version as the window shows it: the controller sends "07364118", the window
// shows "07364-118".
QString FormatVersion(const QString& text);
