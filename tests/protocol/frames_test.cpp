/*
 * Checks the four-byte frames of the qx57 protocol against hand-worked bytes, the bitmap words
 * that carry check boxes, and the two ways a reply is judged against the frame last sent:
 * erwartet's yes or no, and Decode's kind and answer. In each hand-worked frame the check byte is
 * the XOR of the three bytes before it.
 */
#include "protocol/frames.h"
#include "params/bitmaps.h"
#include "params/changes.h"
#include "params/param_defs.h"
#include "protocol/protocol_constants.h"
#include "protocol/reply_check.h"

#include <gtest/gtest.h>

namespace {

// Builds a byte array from ints so that values above 0x7F, such as 0xD7, can be written as plain
// numbers; each one is cast to char.
QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (const int v : values) {
        bytes.append(static_cast<char>(v));
    }
    return bytes;
}

}  // namespace

// Worked by hand for row 1's address frame, 0x41 ^ 0x00 ^ 0x44 = 0x05. WriteFrame(65531) carries
// the word 0xFFFB high byte first, so its check byte is 0x57 ^ 0xFF ^ 0xFB = 0x53.
TEST(Frames, WorkedOutByHand) {
    ParamTable table;
    InitParamDefs(table);
    EXPECT_EQ(AddressFrame(table[1]).toBytes(), Bytes({0x41, 0x00, 0x44, 0x05}));
    EXPECT_EQ(AddressFrame(table[16]).toBytes(), Bytes({0x41, 0x01, 0xF0, 0xB0}));
    EXPECT_EQ(AddressFrame(table[22]).toBytes(), Bytes({0x41, 0x02, 0x00, 0x43}));
    EXPECT_EQ(WriteFrame(9).toBytes(), Bytes({0x57, 0x00, 0x09, 0x5E}));
    EXPECT_EQ(WriteFrame(65531).toBytes(), Bytes({0x57, 0xFF, 0xFB, 0x53}));
    EXPECT_EQ(qx57::kGreeting.toBytes(), "AAAA");
    EXPECT_EQ(qx57::kVersionRequest.toBytes(), "V..V");
    EXPECT_EQ(qx57::kReadRequest.toBytes(), "d..d");
}

// A fixed frame's two middle bytes are equal, so they cancel in the XOR and the check byte comes
// out as the command itself: 'V' ^ '.' ^ '.' = 'V'.
TEST(Frames, FixedFramesRepeatTheirCommandAsCheckByte) {
    for (const Frame& f : {qx57::kGreeting, qx57::kVersionRequest, qx57::kReadRequest,
                           qx57::kLRequest, qx57::kWriteRequest}) {
        EXPECT_EQ(f.bytes[1], f.bytes[2]);
        EXPECT_EQ(f.checkByte(), f.command());
    }
    EXPECT_EQ(qx57::kLRequest.command(), 'L');
    EXPECT_EQ(qx57::kWriteRequest.command(), 'P');
    EXPECT_EQ(qx57::kLAcknowledge.command(), 'L');
    EXPECT_EQ(qx57::kWriteGrant.command(), 'P');
}

// FromBytes takes any four bytes, so a wrong check byte still parses and only isValid rejects it.
// Three bytes give no frame at all.
TEST(Frames, BytesPassUnchanged) {
    const Frame f = Frame::Make(0xD7, 0x00, 0x80);
    const QByteArray bytes = f.toBytes();
    ASSERT_EQ(bytes.size(), 4);
    EXPECT_EQ(Frame::FromBytes(bytes), f);
    EXPECT_TRUE(f.isValid());
    EXPECT_EQ(Frame::FromBytes(Bytes({1, 2, 3})), std::nullopt);
    // Only the check byte differs from the correct 0x05, so this case tests the check alone.
    EXPECT_FALSE(Frame::FromBytes(Bytes({0x41, 0x00, 0x44, 0x06}))->isValid());
}

TEST(Bitmaps, WordToBoxesAndBack) {
    // Box strings are written highest box first, so "00000101" is the word 5.
    EXPECT_EQ(SplitBitmapWord(5).boxes, CheckBoxBits("00000101"));
    EXPECT_EQ(SplitBitmapWord(0).boxes, CheckBoxBits());
    EXPECT_EQ(SplitBitmapWord(255).boxes, CheckBoxBits("11111111"));
    // Bits above the boxes are kept aside, not spread over the boxes.
    const BitmapWord w = SplitBitmapWord(300);
    // 300 is 0x12C. Its low byte 0x2C, or 00101100, goes to the boxes, and 0x100 is kept as
    // highBits.
    EXPECT_EQ(w.boxes, CheckBoxBits("00101100"));
    EXPECT_EQ(w.highBits, 0x100);
    // A change's boxes as text: the boxes' word in decimal; anything else sets none.
    EXPECT_EQ(BoxesOfText("5"), CheckBoxBits("00000101"));
    EXPECT_EQ(BoxesOfText("x"), CheckBoxBits());

    EXPECT_EQ(WriteFrame(BitmapDeviceWord(CheckBoxBits("00001001"), 0)).toBytes(),
              Bytes({0x57, 0x00, 0x09, 0x5E}));
    // Putting 0x2C and 0x100 back together gives the word 300 again.
    EXPECT_EQ(WriteFrame(BitmapDeviceWord(w.boxes, w.highBits)).word(), 300);
}

TEST(Bitmaps, ChangedBoxMarksItsRow) {
    ParamTable table;
    InitParamDefs(table);
    // The changed box marks the options row for writing, not the inverts row named in the call.
    CheckBoxChanged(table, Bitmap::Inverts);
    EXPECT_TRUE(table[kRowOptions].WriteDone);
    EXPECT_FALSE(table[kRowInverts].WriteDone);
}

struct ExpectCase {
    QByteArray sent;
    QByteArray received;
    bool expected;
};

TEST(Erwartet, ReplyFitsTheLastCommand) {
    const QByteArray address = Bytes({0x41, 0x00, 0x44, 0x05});
    const QByteArray lAck = qx57::kLAcknowledge.toBytes();
    const QByteArray grant = qx57::kWriteGrant.toBytes();
    // A read wants 'd' with a good check byte. An address frame, L and P want their exact echo or
    // acknowledgement with nothing extra. A write frame takes anything. "AAAA" fits any command,
    // but five 'A's or lower case do not.
    const ExpectCase cases[] = {
        {"d..d", Bytes({'d', 0, 5, 'd' ^ 5}), true},
        {"d..d", "M\x00\x07J", false},
        {"V..V", QByteArray("M\x00\x07J07364118", 12), true},
        {"V..V", "d..d", false},
        {address, address, true},
        {address, address + "x", false},
        {address, Bytes({0x41, 0x00, 0x46, 0x07}), false},
        {"L..L", lAck, true},
        {"L..L", lAck + "x", false},
        {"P..P", grant, true},
        {"P..P", "POKK", false},
        {"W\x00\x09^", Bytes({0xD7, 0, 0, 0xD7}), true},
        {"W\x00\x09^", "anything", true},
        {"d..d", "AAAA", true},
        {"V..V", "AAAA", true},
        {"L..L", "AAAA", true},
        {"d..d", "AAAAA", false},
        {"d..d", "aaaa", false},
    };
    for (const ExpectCase& c : cases) {
        SCOPED_TRACE(c.sent.toHex().toStdString() + " / " + c.received.toHex().toStdString());
        EXPECT_EQ(erwartet(c.received, c.sent), c.expected);
    }
}

// One reading of every reply: what it answers follows from the frame sent, not from the reply's
// first byte. A write frame takes any reply; only "W" and 0xD7 say written or refused.
TEST(Decode, WhatAReplySaysFollowsTheFrameSent) {
    const QByteArray address = Bytes({0x41, 0x00, 0x44, 0x05});
    const QByteArray write = Bytes({'W', 0x00, 0x09, 'W' ^ 0x09});
    struct Case {
        QByteArray sent;
        QByteArray received;
        ReplyKind kind;
        ControllerAnswer answer;
    };
    // With nothing sent, "AAAA" is still a greeting but a valid read reply is Unexpected. A bad
    // check byte or fewer than four bytes leave the answer None.
    const Case cases[] = {
        {"d..d", Bytes({'d', 0, 5, 'd' ^ 5}), ReplyKind::Answer, ControllerAnswer::Value},
        {"V..V", QByteArray("M\x00\x07J", 4), ReplyKind::Answer, ControllerAnswer::Version},
        {address, address, ReplyKind::Answer, ControllerAnswer::AddressAccepted},
        {"L..L", qx57::kLAcknowledge.toBytes(), ReplyKind::Answer, ControllerAnswer::LAcknowledged},
        {"P..P", qx57::kWriteGrant.toBytes(), ReplyKind::Answer, ControllerAnswer::WriteGrant},
        {write, write, ReplyKind::Answer, ControllerAnswer::Written},
        {write, Bytes({0xD7, 0, 0, 0xD7}), ReplyKind::Answer, ControllerAnswer::Refused},
        {write, qx57::kWriteGrant.toBytes(), ReplyKind::Answer,
         ControllerAnswer::UnknownWriteAnswer},
        {write, Bytes({'d', 0, 5, 'd' ^ 5}), ReplyKind::Answer,
         ControllerAnswer::UnknownWriteAnswer},
        {"d..d", "AAAA", ReplyKind::Answer, ControllerAnswer::Greeting},
        {"", "AAAA", ReplyKind::Answer, ControllerAnswer::Greeting},
        {"", Bytes({'d', 0, 5, 'd' ^ 5}), ReplyKind::Unexpected, ControllerAnswer::None},
        {"d..d", "d..x", ReplyKind::BadCheckByte, ControllerAnswer::None},
        {"d..d", "d.", ReplyKind::TooShort, ControllerAnswer::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent.toHex().toStdString() + " / " + c.received.toHex().toStdString());
        const DecodedReply decoded = Decode(c.sent, c.received);
        EXPECT_EQ(decoded.kind, c.kind);
        EXPECT_EQ(decoded.answer, c.answer);
    }
    // The word is read high byte first: 0x01 0x2C gives 300.
    EXPECT_EQ(Decode("d..d", Bytes({'d', 0x01, 0x2C, 'd' ^ 0x01 ^ 0x2C})).word, 300);
}
