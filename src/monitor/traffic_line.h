#pragma once

#include "protocol/link_observer.h"

#include <QByteArray>

#include <array>

// One line of the traffic view: a frame out, a reply in, a time-out, a recovery byte, or the
// port opened or closed. A full log holds 100 000 of them, so a line keeps only what its text
// is made from, in 40 bytes of its own; the text is worked out when the line is shown or saved.
struct TrafficLine {
    // A frame is 4 bytes and a version reply 12; a read of line noise may be longer, and of it
    // the first bytes are kept and the rest only counted, so that noise cannot fill the memory.
    static constexpr int kKeptBytes = 20;

    qint64 ms = 0;     // since the port was opened
    quint32 size = 0;  // the bytes carried
    LinkEventKind kind = LinkEventKind::FrameOut;
    ReplyKind reply = ReplyKind::Answer;
    quint8 row = 0;  // the row being visited
    ControllerAnswer answer =
        ControllerAnswer::None;  // for a reply: what it says to the last frame sent before it
    bool portGone = false;       // port closed: it went away rather than being closed by the user
    std::array<char, kKeptBytes> kept{};

    void SetBytes(const QByteArray& bytes);
    // The bytes kept: all of them unless the line carried more than kKeptBytes.
    QByteArray Bytes() const;
};
static_assert(sizeof(TrafficLine) <= 40);
