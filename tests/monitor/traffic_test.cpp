/*
 * Checks that TrafficLog turns link events into lines that carry a time, a direction, a hex dump,
 * a meaning text and an error flag, and that it decodes each reply in the light of the frame it
 * answers and the row being visited. Out and In build outgoing-frame and incoming-reply events,
 * and Bytes builds raw frames from integer lists. The fixture fills one ParamTable so that
 * meanings can name rows, units and scales. Last feeds events into a fresh log in order and reads
 * back the newest line, so the earlier events in each case set the context that the last one is
 * decoded in. Further tests cover the saved line format, the capacity limit and its error list,
 * port open and close marks, and how long reads are shortened.
 */
#include "monitor/traffic_log.h"
#include "params/param_defs.h"
#include "protocol/frames.h"
#include "protocol/protocol_constants.h"
#include "support/scoped_locale.h"

#include <gtest/gtest.h>

namespace {

// Row defaults to 0 for frames whose meaning does not depend on the row visited.
LinkEvent Out(const QByteArray& bytes, int row = 0) {
    return LinkEvent::Traffic(LinkEventKind::FrameOut, bytes, row);
}
// Kind defaults to Answer; tests pass the other ReplyKind values to get the error lines for bad
// check bytes, short, unexpected or discarded replies.
LinkEvent In(const QByteArray& bytes, int row = 0, ReplyKind kind = ReplyKind::Answer) {
    return LinkEvent::Traffic(LinkEventKind::ReplyIn, bytes, row, kind);
}
// Lets frames holding 0x00 or bytes above 0x7F be written as numbers; each value from 0 to 255
// goes in as one byte.
QByteArray Bytes(std::initializer_list<int> bytes) {
    QByteArray text;
    for (const int b : bytes) {
        text += static_cast<char>(b);
    }
    return text;
}

class Traffic : public ::testing::Test {
protected:
    // Filled once per test so that Meaning and LineText can look up row names, units and scaling
    // for every row number used.
    Traffic() { InitParamDefs(params_); }
    // The meaning and the error flag of the last line after the events.
    std::pair<QString, bool> Last(std::initializer_list<LinkEvent> events) {
        // A fresh log on each call keeps the lines of one case out of the next.
        TrafficLog log;
        for (const LinkEvent& e : events) {
            log.OnLinkEvent(e);
        }
        // The events must add at least one line; a ValueReceived event alone adds none.
        const TrafficLine& line = log.At(log.Size() - 1);
        return {Meaning(line, params_), IsError(line)};
    }
    ParamTable params_;
};

}  // namespace

TEST_F(Traffic, BytesAreDecodedWithTheFrameTheyAnswer) {
    // The fourth byte of every frame here is the XOR of the first three; for 'd', 0xFF, 0xFF that
    // is 'd' itself. The version reply is the header 'M', 0, 7 with its check byte, followed by
    // eight digits that the meaning splits after the fifth.
    const QByteArray address18 = AddressFrame(params_[18]).toBytes();
    const QByteArray version = Bytes({'M', 0, 7, 'M' ^ 7}) + "07364118";
    // Worked values: row 14 shows 0x0096 as 150 unscaled, row 18 shows 0x0600 = 1536 as 150 %
    // (1536 / 10.24), and row 7 reads 0xFFFF as signed -1, shown as -0.1 %.
    const struct {
        std::initializer_list<LinkEvent> events;
        const char* meaning;
        bool error;
    } cases[] = {
        {{Out("AAAA")}, "greeting", false},
        {{Out("V..V")}, "version request", false},
        {{Out(address18, 18)}, "address of row 18 (ign. hight factor)", false},
        // Rows 2 and 12 share an address; the row visited tells them apart.
        {{Out(Bytes({'A', 0, 0x60, 'A' ^ 0x60}), 12)}, "address of row 12 (Reserve)", false},
        {{Out(Bytes({'A', 0, 0x60, 'A' ^ 0x60}), 2)}, "address of row 2 (set distance)", false},
        {{Out(WriteFrame(1536).toBytes(), 18)}, "write 0x0600 = 150 %", false},
        {{Out("d..d"), In(Bytes({'d', 0, 0x96, 'd' ^ 0x96}), 14)}, "value 0x0096 = 150", false},
        {{Out("d..d"), In(Bytes({'d', 0x06, 0, 'd' ^ 6}), 18)}, "value 0x0600 = 150 %", false},
        {{Out("d..d"), In(Bytes({'d', 0xFF, 0xFF, 'd'}), 7)}, "value 0xFFFF = -0.1 %", false},
        {{Out(address18), In(address18)}, "address accepted", false},
        {{Out("P..P"), In(qx57::kWriteGrant.toBytes())}, "write grant", false},
        {{Out(WriteFrame(5).toBytes()), In(Bytes({'W', 0, 5, 'W' ^ 5}))}, "written", false},
        {{Out(WriteFrame(5).toBytes()), In(Bytes({0xD7, 0, 0, 0xD7}))}, "refused", true},
        {{Out("L..L"), In(qx57::kLAcknowledge.toBytes())}, "L acknowledged", false},
        {{Out("V..V"), In(version)}, "version 07364-118", false},
        {{Out("V..V"), In(version.left(7))}, "version, first part", false},
        {{Out("L..L"), In("118", 1, ReplyKind::VersionPiece)}, "more of the version text", false},
        {{Out("V..V"), In("AAAA")}, "greeting answer", false},
        {{Out("d..d"), In(Bytes({'d', 0, 5, 0}), 4, ReplyKind::BadCheckByte)},
         "bad check byte",
         true},
        {{Out("d..d"), In("d", 4, ReplyKind::TooShort)}, "too short", true},
        {{Out("d..d"), In("LOKH", 4, ReplyKind::Unexpected)}, "unexpected reply", true},
        {{In("dd", 4, ReplyKind::Discarded)}, "dropped while silent", true},
        {{LinkEvent::Of(LinkEventKind::TimeOut, 4)}, "time-out", true},
        {{LinkEvent::Traffic(LinkEventKind::RecoveryByte, "A", 4)}, "recovery 'A'", true},
    };
    // Streaming the meaning on failure names the failing case.
    for (const auto& c : cases) {
        EXPECT_EQ(Last(c.events), std::make_pair(QString::fromLatin1(c.meaning), c.error))
            << c.meaning;
    }
}

// Row 2 scales by 39 per mm: 150 / 39 = 3.846, shown rounded to hundredths with the German comma
// as 3,85.
TEST_F(Traffic, ValuesFollowTheUsersLocale) {
    // Kept to the end of the test so that Last formats under the German locale.
    ScopedLocale german{ScopedLocale::German()};
    EXPECT_EQ(Last({Out("d..d"), In(Bytes({'d', 0, 0x96, 'd' ^ 0x96}), 2)}).first,
              "value 0x0096 = 3,85 mm");
}

TEST_F(Traffic, SavedLineHasTimeDirectionHexAndMeaning) {
    TrafficLog log;
    // Row 1's address frame is 'A', 0x00, 0x44 and check byte 0x41 ^ 0x44 = 0x05, which gives the
    // hex field 41 00 44 05.
    LinkEvent out = Out(AddressFrame(params_[1]).toBytes(), 1);
    out.ms = 1234;
    log.OnLinkEvent(out);
    EXPECT_EQ(LineText(log.At(0), params_),
              "1234\tout\t41 00 44 05\taddress of row 1 (manual speed)");
    // This event has no bytes and no time set, so the direction and hex fields stay empty and the
    // time prints as 0.
    log.OnLinkEvent(LinkEvent::Of(LinkEventKind::TimeOut));
    EXPECT_EQ(LineText(log.At(1), params_), "0\t\t\ttime-out");
}

TEST_F(Traffic, LogKeepsTheNewestLinesAndTheirErrors) {
    // With a capacity of 4 and six lines added, only the newest four are kept: the frames with ms
    // 2, 3 and 4, then the recovery byte.
    TrafficLog log(4);
    log.OnLinkEvent(LinkEvent::Of(LinkEventKind::TimeOut));  // error, line 0
    for (int i = 1; i <= 4; ++i) {
        LinkEvent e = Out("d..d");
        e.ms = i;
        log.OnLinkEvent(e);
    }
    log.OnLinkEvent(LinkEvent::Traffic(LinkEventKind::RecoveryByte, "A", 0));  // error, line 5
    log.OnLinkEvent(LinkEvent::Of(LinkEventKind::ValueReceived, 2));           // no line
    // Added counts every line ever added, including those pushed out.
    EXPECT_EQ(log.Added(), 6U);
    ASSERT_EQ(log.Size(), 4U);
    EXPECT_EQ(log.At(0).ms, 2);
    EXPECT_EQ(log.At(3).kind, LinkEventKind::RecoveryByte);
    // The time-out left with its line, so only one error is still listed, while ErrorsAdded still
    // counts both.
    ASSERT_EQ(log.ErrorCount(), 1U);
    EXPECT_EQ(log.ErrorAt(0).kind, LinkEventKind::RecoveryByte);
    EXPECT_EQ(log.ErrorsAdded(), 2U);
}

// The log goes on over closing and opening ports, each marked by a line; a reply after a new
// opening answers nothing sent before it.
TEST_F(Traffic, ClosingAndOpeningAPortAreMarkedInTheLog) {
    TrafficLog log;
    log.OnLinkEvent(Out("d..d"));
    // Built here but fed last; portGone turns the closed mark into "port lost" and makes it an
    // error, unlike a plain close.
    LinkEvent lost = LinkEvent::Of(LinkEventKind::PortClosed);
    lost.portGone = true;
    log.OnLinkEvent(LinkEvent::Of(LinkEventKind::PortClosed));
    log.OnLinkEvent(LinkEvent::Of(LinkEventKind::PortOpened));
    // Sent after the port was reopened, so it is decoded on its own bytes as a greeting answer and
    // not as a reply to the earlier "d..d".
    log.OnLinkEvent(In("AAAA"));
    log.OnLinkEvent(lost);
    ASSERT_EQ(log.Size(), 5U);
    const std::pair<const char*, bool> lines[] = {{"0\tout\t64 2E 2E 64\tread request", false},
                                                  {"0\t\t\tport closed", false},
                                                  {"0\t\t\tport opened", false},
                                                  {"0\tin\t41 41 41 41\tgreeting answer", false},
                                                  {"0\t\t\tport lost", true}};
    for (std::size_t i = 0; i < log.Size(); ++i) {
        EXPECT_EQ(LineText(log.At(i), params_), lines[i].first);
        EXPECT_EQ(IsError(log.At(i)), lines[i].second) << lines[i].first;
    }
    // The decoded answer is stored on the line as well as shown in the text.
    EXPECT_EQ(log.At(3).answer, ControllerAnswer::Greeting);
    EXPECT_EQ(log.ErrorCount(), 1U);
}

// A line keeps a frame whole; of a longer read of noise it keeps the first bytes and the count.
TEST_F(Traffic, ALongReadKeepsItsFirstBytesAndItsLength) {
    TrafficLog log;
    // 300 bytes is longer than TrafficLine::kKeptBytes, so the hex field keeps only the prefix and
    // appends the full count; a read of exactly kKeptBytes gets no suffix.
    const QByteArray noise(300, '\x55');
    log.OnLinkEvent(In(noise, 4, ReplyKind::Unexpected));
    const QString first = QString::fromLatin1(noise.left(TrafficLine::kKeptBytes).toHex(' '));
    EXPECT_EQ(HexText(log.At(0)), first + " ... (300 bytes)");
    log.OnLinkEvent(In(noise.left(TrafficLine::kKeptBytes), 4, ReplyKind::Unexpected));
    EXPECT_EQ(HexText(log.At(1)), first);
}
