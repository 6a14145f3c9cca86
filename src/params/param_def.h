#pragma once

#include <QString>

#include <array>

// One device parameter: where the controller keeps it, how its word scales to the unit the
// technician sees, its limits, and the hand-over flags between editing, file loading and the
// communication cycle.
struct ParamDef {
    qint16 Address = 0;
    float Factor = 0.0F;  // device units per display unit
    QString Unit;         // always ten characters, blank-padded
    QString Signed;       // "J": the word is a signed 16-bit number, "N": unsigned
    float MinValue = 0.0F;
    float MaxValue = 0.0F;
    QString Name;       // caption of the field and key in parameter files
    QString FileValue;  // loaded from a file and not yet shown; empty otherwise
    bool ReadDone = false;
    bool WriteDone = true;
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
