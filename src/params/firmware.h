#pragma once

#include <QLatin1String>
#include <QString>

// Firmware versions read as "07364-118"; newer firmware compares greater, character code by
// character code, and an empty version (none read yet) comes before every one.
inline bool FirmwareAtLeast(const QString& version, QLatin1String threshold) {
    return QString::compare(version, threshold, Qt::CaseSensitive) >= 0;
}

// From this firmware on the controller shows its serial number (row 16); older firmware has
// no serial number there.
inline constexpr QLatin1String kSerialNumberFirmware{"07364-113"};
