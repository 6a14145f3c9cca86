#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// The connection state of the main window, shared by the cycle, the port handling and entry.
struct LinkState {
    QByteArray LastCommand;  // the last frame sent; recovery bytes do not change it
    int BytesExpected = 0;   // version text bytes still to come while collecting
    bool CollectingVersion = false;
    bool NoDevice = true;
    int CurrentIndex = 0;
    QString TextOnFocus;
    int CloseEntry = 1;
    // Bits 8..15 of the last options and inverted-inputs words received, by Bitmap.
    std::array<quint16, 2> BitmapHighBits{};
};
