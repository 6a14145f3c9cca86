#pragma once

#include "params/controller_identity.h"

#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

// Who made a change that the controller has not confirmed yet.
enum class ChangeSource { None, Typed, CheckBox, File, Compare };

// One device parameter: where the controller keeps it, how its word scales to the unit the
// technician sees, its limits, and the hand-over flags between editing, file loading and the
// communication cycle.
struct ParamDef {
    qint16 Address = 0;
    float Factor = 0.0F;    // device units per display unit
    QString Unit;           // always ten characters, blank-padded
    bool IsSigned = false;  // the word is a signed 16-bit number
    float MinValue = 0.0F;
    float MaxValue = 0.0F;
    QString Name;       // caption of the field and key in parameter files
    QString FileValue;  // loaded from a file and not yet shown; empty otherwise
    bool ReadDone = false;
    bool WriteDone = true;
    // The value that passed the range check and waits to be written; the cycle writes this,
    // never what a box shows while the user is still typing.
    QString PendingText;
    // Who marked the change that waits for the controller's read-back; None when nothing does.
    ChangeSource Source = ChangeSource::None;
    // For a loaded change: the file it came from.
    QString SourceFile;
    // The controller the change that waits was made for; nothing when it was made before any
    // controller was known, and then it is the next one's.
    std::optional<ControllerIdentity> ForController;
    // Bumped at every mark, so the write's acknowledgement can tell whether a newer change came.
    quint32 ChangeCount = 0;
    // The word of the last reading. It tells what the controller holds only while ReadDone is
    // set and no write frame of the row is on its way.
    quint16 ReadWord = 0;
    bool WriteUnderWay = false;
    // The bits of the word that a change sets. The check-box rows set bits 0..7 only; the
    // controller's high bits are written back as read.
    quint16 ChangeMask = 0xFFFF;
    // How often the controller refused the change that waits; reset by every new change.
    int Refusals = 0;
};

inline constexpr int kParamCount = 28;
using ParamTable = std::array<ParamDef, kParamCount>;

// Rows with a role of their own.
inline constexpr int kRowVersion = 0;
inline constexpr int kRowManualSpeed = 1;
inline constexpr int kRowSetDistance = 2;
inline constexpr int kRowReserve = 12;
inline constexpr int kRowLoopGainCap = 13;
inline constexpr int kRowOptions = 14;
inline constexpr int kRowInverts = 15;
inline constexpr int kRowSerialNumber = 16;
inline constexpr int kRowQuickPosDelay = 17;
inline constexpr int kRowErrorCount = 22;
inline constexpr int kRowSetVoltage = 26;
inline constexpr int kLastRow = kParamCount - 1;

// The live values, read again and again while connected: set distance and set voltage.
inline constexpr std::array<int, 2> kLiveRows{kRowSetDistance, kRowSetVoltage};
// Where a live row stands in kLiveRows; none for any other row.
inline constexpr std::optional<std::size_t> LiveSlot(int row) {
    const auto live = std::find(kLiveRows.begin(), kLiveRows.end(), row);
    if (live == kLiveRows.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(live - kLiveRows.begin());
}
inline constexpr bool IsLiveRow(int row) {
    return LiveSlot(row).has_value();
}

// The rows whose change the controller has not confirmed yet, in row order. The one answer to
// "what would be lost now": the cycle, the close guard and the link monitor all ask it.
std::vector<int> UnconfirmedRows(const ParamTable& table);

// Whether the cycle has read every row since the port was opened (or since a silence cleared
// the fields) and nothing waits to be written: from here on it only polls the live values.
bool EveryRowRead(const ParamTable& table);
