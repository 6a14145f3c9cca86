#pragma once

#include "params/firmware.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

// Which controller a change is meant for: the one with this serial number or, where the
// firmware shows none, the one with this firmware. Two controllers of such old firmware cannot
// be told apart.
struct ControllerIdentity {
    QString firmware;
    quint16 serialWord = 0;

    bool HasSerialNumber() const { return FirmwareAtLeast(firmware, kSerialNumberFirmware); }

    bool Is(const ControllerIdentity& other) const {
        if (HasSerialNumber() && other.HasSerialNumber()) {
            return serialWord == other.serialWord;
        }
        return firmware == other.firmware;
    }

    // How a message names it: "40321", or "with firmware 07364-110".
    QString Name() const {
        return HasSerialNumber()
                   ? QString::number(serialWord)
                   : QCoreApplication::translate("Window", "with firmware %1").arg(firmware);
    }
};
