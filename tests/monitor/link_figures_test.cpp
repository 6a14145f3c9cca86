/*
 * Feeds link events to LinkFigures and checks the counters that At derives for a given time and
 * parameter table. Counting starts at PortOpened, and PortClosed clears the link counters. The
 * unconfirmed count comes from the table passed to At, so closing leaves it unchanged.
 */
#include "monitor/link_figures.h"
#include "params/param_defs.h"
#include "protocol/protocol_constants.h"

#include <gtest/gtest.h>

namespace {

// Sets the event's time in milliseconds; the other helpers build traffic and plain events through
// it.
LinkEvent At(qint64 ms, LinkEvent event) {
    event.ms = ms;
    return event;
}
LinkEvent Out(qint64 ms, const QByteArray& bytes) {
    return At(ms, LinkEvent::Traffic(LinkEventKind::FrameOut, bytes, 4));
}
LinkEvent In(qint64 ms, const QByteArray& bytes, ReplyKind kind = ReplyKind::Answer) {
    return At(ms, LinkEvent::Traffic(LinkEventKind::ReplyIn, bytes, 4, kind));
}
LinkEvent Of(qint64 ms, LinkEventKind kind) {
    return At(ms, LinkEvent::Of(kind, 4));
}

}  // namespace

TEST(LinkFigures, CountedFromTheOpeningAndResetByClosing) {
    ParamTable params;
    InitParamDefs(params);
    const std::vector<LinkEvent> events{
        Of(0, LinkEventKind::PortOpened),
        Out(0, "AAAA"),
        In(5, "AAAA"),
        Out(5, "d..d"),
        In(10, "d\x01", ReplyKind::TooShort),
        In(11, "dxyz", ReplyKind::BadCheckByte),
        In(12, "LOKH", ReplyKind::Unexpected),
        In(13, "AB", ReplyKind::Discarded),  // bytes in, no bad reply
        Of(1010, LinkEventKind::TimeOut),
        At(1010, LinkEvent::Traffic(LinkEventKind::RecoveryByte, "A", 4)),
        At(1110, LinkEvent::Traffic(LinkEventKind::RecoveryByte, "A", 4)),
        In(1120, "AAAA"),  // the controller is back: one recovery
        Out(1120, "V..V"),
        In(1130, QByteArray("M\x00\x07J0736", 8)),
        In(1140, "4118", ReplyKind::VersionPiece),
        At(1150, LinkEvent::Word(LinkEventKind::WriteRefused, 4, 512)),
        At(1160, LinkEvent::Word(LinkEventKind::ValueReceived, 2, 77)),
    };
    LinkFigures figures;
    for (const LinkEvent& e : events) {
        figures.OnLinkEvent(e);
    }
    params[5].Source = ChangeSource::Typed;
    params[14].Source = ChangeSource::CheckBox;

    // At 2000 ms after opening, three exchanges give 1.5 per second.
    const FigureValues v = figures.At(2000, params);
    EXPECT_EQ(v.exchanges, 3);
    EXPECT_DOUBLE_EQ(v.exchangesPerSecond, 1.5);
    EXPECT_EQ(v.timeOuts, 1);
    // TooShort, BadCheckByte and Unexpected count as bad replies; the Discarded bytes count only
    // as bytes in.
    EXPECT_EQ(v.badReplies, 3);
    EXPECT_EQ(v.refusals, 1);
    EXPECT_EQ(v.recoveries, 1);
    // Bytes out are the three frames plus the two single recovery bytes.
    EXPECT_EQ(v.bytesOut, 4 + 4 + 1 + 1 + 4);
    EXPECT_EQ(v.bytesIn, 4 + 2 + 4 + 4 + 2 + 4 + 8 + 4);
    // Line use is all 46 bytes, 14 out and 32 in, divided by the line's bytes per second over two
    // seconds.
    EXPECT_DOUBLE_EQ(v.lineUse, (14.0 + 32.0) / qx57::kBytesPerSecond / 2.0);
    // Rows 5 and 14 are the only rows given a source, and they make the two unconfirmed rows.
    EXPECT_EQ(v.unconfirmed, 2);
    EXPECT_EQ(v.connectedMs, 2000);

    figures.OnLinkEvent(Of(2100, LinkEventKind::PortClosed));
    const FigureValues closed = figures.At(3000, params);
    EXPECT_EQ(closed.exchanges, 0);
    EXPECT_EQ(closed.bytesIn, 0);
    EXPECT_EQ(closed.connectedMs, 0);
    EXPECT_EQ(closed.lineUse, 0);
    EXPECT_EQ(closed.unconfirmed, 2);
}

TEST(LinkFigures, LineUseIsAShareOfTheTimeAndNeverMoreThanAll) {
    ParamTable params;
    const struct {
        qint64 bytes;
        qint64 nowMs;
        double share;
    } cases[] = {
        {1920, 1000, 1.0},  // a busy line at 19200 baud
        {960, 1000, 0.5},
        {960, 0, 0.0},  // no time has passed
        {4000, 1000, 1.0},
    };
    // 1920 bytes in one second fill the line and 960 fill half of it. No elapsed time gives 0
    // instead of a division by zero, and more than the line can carry is capped at 1.
    for (const auto& c : cases) {
        LinkFigures figures;
        figures.OnLinkEvent(LinkEvent::Of(LinkEventKind::PortOpened));
        figures.OnLinkEvent(LinkEvent::Traffic(LinkEventKind::FrameOut,
                                               QByteArray(static_cast<int>(c.bytes), 'd'), 1));
        EXPECT_DOUBLE_EQ(figures.At(c.nowMs, params).lineUse, c.share) << c.bytes;
    }
}
