#pragma once

#include "params/param_def.h"

#include <QLocale>
#include <QString>

#include <optional>

// The life of a change, from the moment it is confirmed (Enter, a click, a loaded or compared
// value) until the controller's read-back confirms it. Entry, files, the cycle and the port
// control all go through these, so what may reach the controller is decided here alone.

// The device word a row may be written with: the text is a number in the user's locale and
// lies within the row's limits. Nothing otherwise; such a text never reaches the controller.
std::optional<quint16> CheckedDeviceWord(const ParamDef& row, const QString& text,
                                         const QLocale& locale = QLocale());

// A confirmed change of a row: text is what is to be written (for the bitmap rows the word of
// the boxes as decimal text). The row waits to be written, and stays unconfirmed until read back.
void MarkChange(ParamDef& row, const QString& text, ChangeSource source);

// The controller's read-back after the write: nothing waits any more.
void ConfirmChange(ParamDef& row);

// A change that cannot be written is given up; the row is read again.
void DropChange(ParamDef& row);

// Whether closing the port throws the row's unconfirmed change away: typed, clicked and
// compared changes were meant for the controller that was connected. A loaded value waits for
// the next controller, as the file does.
bool LostOnClose(const ParamDef& row);

// The port is closed: the changes that are lost on closing are dropped.
void DropUnconfirmedEdits(ParamTable& table);
