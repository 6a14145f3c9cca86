#pragma once

#include "params/bitmaps.h"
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

// The word the controller holds for a row: the one read since the row's last write or reset.
// Nothing while it is unknown: never read, reset by a silence, or a write on its way.
std::optional<quint16> HeldWord(const ParamDef& row);

// Whether writing word would leave the controller as it is. Such a write is no change: it is
// not marked, not sent, not counted and not journalled.
bool HoldsAlready(const ParamDef& row, quint16 word);

// A confirmed change of a row: text is what is to be written (for the bitmap rows the word of
// the boxes as decimal text). The row waits to be written, and stays unconfirmed until read back.
// A text that the controller holds already is no change: a change that waited is given up, and
// false is returned.
bool MarkChange(ParamDef& row, const QString& text, ChangeSource source);

// A row's value was read: what the controller holds now.
void ValueRead(ParamDef& row, quint16 word);
// The row's write frame is on its way: what the controller holds is unknown until read back.
void WriteSent(ParamDef& row);
// The controller refused the row's write and keeps the word it held; the change still waits.
// A refusal counts against the change that waits unless a newer one came after the frame.
void WriteRefused(ParamDef& row, bool changedSinceWrite);

// The controller acknowledged the row's write frame: the row is read back next. A change that
// came after the frame still waits to be written.
void WriteAcknowledged(ParamDef& row, bool changedSinceWrite);

// The row's value was read while a loaded value waited to be shown: the loaded value becomes
// the change that waits. False when none waited.
bool TakeUpLoadedValue(ParamDef& row);

// The program set boxes of a bitmap row (a received word, a box the firmware's feature set
// clears): the row is written with the boxes as they are at its next visit.
void CheckBoxChanged(ParamTable& table, Bitmap bitmap);
// The user clicked a box: the boxes as they are now are a change that waits.
void CheckBoxClicked(ParamTable& table, Bitmap bitmap, CheckBoxBits boxes);

// The text of the change that waits for a row: a loaded value not yet taken up waits where the
// file left it. Empty when nothing waits.
inline const QString& WaitingText(const ParamDef& row) {
    return row.PendingText.isEmpty() ? row.FileValue : row.PendingText;
}

// The state every row starts a session with: nothing read, nothing waiting. Row 12 shares its
// address with the set distance and stays out of the cycle until a reset.
void StartState(ParamTable& table);

// The controller's read-back after the write: nothing waits any more.
void ConfirmChange(ParamDef& row);

// No change waits any more: the controller holds what the row shows.
void NothingWaits(ParamDef& row);

// A change that cannot be written is given up; the row is read again.
void DropChange(ParamDef& row);

// How a port came to its end: closed by the user, or gone (an adapter pulled out).
enum class PortEnd { Closed, Gone };

// Whether the end of the port throws the row's unconfirmed change away. Closing the port drops
// every change: each was meant for the controller that was connected. A port that went away
// keeps the loaded values, which wait for the controller that answers next; it gets them only
// if it is the one they were loaded for.
bool LostOnClose(const ParamDef& row, PortEnd end);

// The port came to its end: the changes that are lost with it are dropped.
void DropUnconfirmedEdits(ParamTable& table, PortEnd end);

// How often the controller refused a change, in words: "refused once", "refused 3 times".
QString RefusalText(int refusals);
