#pragma once

#include "params/bitmaps.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <bitset>
#include <optional>

// Where the conversation with the controller stands; the controller model keeps it.
struct LinkState {
    QByteArray LastCommand;  // the last frame sent; recovery bytes do not change it
    int BytesExpected = 0;   // version text bytes still to come while collecting
    bool CollectingVersion = false;
    bool NoDevice = true;
    // A silence cleared the fields: whatever the next valid reply answers, the conversation
    // starts over from the version.
    bool StartOver = false;
    int CurrentIndex = 0;
    // Per bitmap row (options, inverted inputs):
    struct BitmapState {
        quint16 highBits = 0;    // bits 8..15 of the last word received, which have no box
        std::bitset<8> written;  // the boxes of the write frame in flight
        // The boxes of the last word the controller sent, which tell the boxes that a change
        // would alter; none before the controller sent one.
        std::optional<std::bitset<8>> received;
    };
    std::array<BitmapState, 2> Bitmaps{};
    // The change count of the row when its write frame went out; a different count at the
    // acknowledgement is a newer change that still waits.
    quint32 WrittenChange = 0;
};

inline LinkState::BitmapState& StateOf(LinkState& state, Bitmap bitmap) {
    return state.Bitmaps[static_cast<std::size_t>(bitmap)];
}

inline const LinkState::BitmapState& StateOf(const LinkState& state, Bitmap bitmap) {
    return state.Bitmaps[static_cast<std::size_t>(bitmap)];
}
