#pragma once

#include "params/param_def.h"
#include "protocol/frame.h"

#include <QString>

// The address frame that selects a row's device address.
Frame AddressFrame(const ParamDef& row);

// The write frame that carries a device word.
Frame WriteFrame(quint16 word);

// The firmware version as the window shows it: the controller sends "07364118", the window
// shows "07364-118".
QString FormatVersion(const QString& text);
