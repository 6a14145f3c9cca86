/*
 * Drives Qx57Model with whole frames and with pieces of frames, and checks each reply, the words
 * it stores and the effect of every fault setting. Receive takes bytes and a time in ms and
 * returns ReplyChunks. Joined puts the chunks back into the byte stream a client would read.
 * Address and Word build four-byte frames through Frame::Make, splitting a 16-bit value into its
 * high and low byte.
 */
#include "sim/qx57_model.h"
#include "protocol/frames.h"
#include "protocol/protocol_constants.h"

#include <gtest/gtest.h>

namespace {

QByteArray Joined(const std::vector<ReplyChunk>& chunks) {
    QByteArray bytes;
    for (const ReplyChunk& chunk : chunks) {
        bytes += chunk.bytes;
    }
    return bytes;
}

QByteArray Address(quint16 address) {
    // For 0x01F0 the two bytes are 0x01 and 0xF0.
    return Frame::Make('A', static_cast<quint8>(address >> 8), static_cast<quint8>(address & 0xFF))
        .toBytes();
}

QByteArray Word(char command, quint16 word) {
    return Frame::Make(static_cast<quint8>(command), static_cast<quint8>(word >> 8),
                       static_cast<quint8>(word & 0xFF))
        .toBytes();
}

}  // namespace

TEST(Qx57Model, AnswersTheConversationFrameByFrame) {
    Qx57Model model;
    struct Step {
        QByteArray sent;
        QByteArray answer;
    };
    // The steps depend on one another: the address chosen and the grant given carry over to later
    // steps.
    const QByteArray grant = qx57::kWriteGrant.toBytes();
    // Each frame is answered in turn. An 'A' address frame is echoed, and 'd' reads the word at
    // the chosen address. A 'W' write is taken and echoed only after a write grant. Without a
    // grant the reply is 0xD7 with word 0. A bad check byte or an unknown command gets no reply.
    const Step steps[] = {
        {"AAAA", "AAAA"},
        {"V..V", QByteArray("M\x00\x07J", 4) + "07364118"},
        {qx57::kLRequest.toBytes(), qx57::kLAcknowledge.toBytes()},
        {Address(0x0030), Address(0x0030)},
        {"d..d", Word('d', 1024)},
        {qx57::kWriteRequest.toBytes(), grant},
        {Word('W', 512), Word('W', 512)},
        {"d..d", Word('d', 512)},
        {Word('W', 7), Word(static_cast<char>(0xD7), 0)},  // no grant asked for
        {Address(0x0030).left(3) + "x", ""},               // bad check byte
        {"Z..Z", ""},                                      // unknown command
        {Address(0x01F0), Address(0x01F0)},
        {"d..d", Word('d', 12345)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.sent.toHex().toStdString());
        EXPECT_EQ(Joined(model.Receive(step.sent, 0)), step.answer);
    }
    // Only the granted write of 512 to 0x0030 is kept; the refused write of 7 is not.
    const std::vector<WordWrite> writes{{0x0030, 512}};
    EXPECT_EQ(model.Writes(), writes);
}

TEST(Qx57Model, FramesMayArriveInPiecesAndFourQuietAsResynchronise) {
    Qx57Model model;
    // Half a frame gets no answer until the other half arrives one ms later.
    EXPECT_TRUE(model.Receive("AA", 0).empty());
    EXPECT_EQ(Joined(model.Receive("AA", 1)), "AAAA");
    // Two stray bytes shift the frame boundary; single "A"s after pauses bring it back.
    EXPECT_TRUE(model.Receive("d.", 10).empty());
    QByteArray answers;
    for (int i = 1; i <= 4; ++i) {
        // The single "A"s come 100 ms apart, from 110 to 410, and together they give one echoed
        // "AAAA", after which the V..V frame at 600 is read on the right boundary again.
        answers += Joined(model.Receive("A", 10 + 100 * i));
    }
    EXPECT_EQ(answers, "AAAA");
    EXPECT_EQ(Joined(model.Receive("V..V", 600)).left(1), "M");
}

TEST(Qx57Model, LiveValuesMoveAndStoredWordsStay) {
    Qx57Model model;
    // Set distance and set voltage change between 0 and 1000 ms, while the word at 0x0050 stays
    // the same.
    EXPECT_NE(model.Word(Qx57Model::kSetDistanceAddress, 0),
              model.Word(Qx57Model::kSetDistanceAddress, 1000));
    EXPECT_NE(model.Word(Qx57Model::kSetVoltageAddress, 0),
              model.Word(Qx57Model::kSetVoltageAddress, 1000));
    EXPECT_EQ(model.Word(0x0050, 0), model.Word(0x0050, 1000));
}

TEST(Qx57Model, VersionTextIsConfigurable) {
    Qx57Model model("0736511");
    EXPECT_EQ(Joined(model.Receive("V..V", 0)), QByteArray("M\x00\x06K", 4) + "0736511");
}

TEST(Qx57ModelFaults, EachFaultOnItsOwn) {
    const QByteArray read = "d..d";
    {
        Qx57Model model;
        // With corruptRate 1.0 exactly one of the four reply bytes differs from the good frame.
        model.SetFaults({.corruptRate = 1.0});
        const QByteArray reply = Joined(model.Receive(read, 0));
        const QByteArray good = Word('d', 0);
        ASSERT_EQ(reply.size(), 4);
        int differing = 0;
        for (int i = 0; i < 4; ++i) {
            differing += reply[i] != good[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 1);
    }
    {
        Qx57Model model;
        model.SetFaults({.dropRate = 1.0});
        EXPECT_TRUE(model.Receive(read, 0).empty());
    }
    {
        Qx57Model model;
        model.SetFaults({.splitRate = 1.0});
        // splitRate cuts the reply into two chunks without losing or changing any byte.
        const std::vector<ReplyChunk> chunks = model.Receive("V..V", 0);
        ASSERT_EQ(chunks.size(), 2U);
        EXPECT_EQ(Joined(chunks), QByteArray("M\x00\x07J", 4) + "07364118");
    }
    {
        Qx57Model model;
        model.SetFaults({.delayRate = 1.0, .delayMs = 1500});
        EXPECT_EQ(model.Receive(read, 0).front().delayMs, 1500);
    }
    {
        Qx57Model model;
        model.SetFaults({.refuseRate = 1.0});
        // The grant itself goes through, and the refusal only hits the write, so nothing lands in
        // Writes.
        model.Receive(Address(0x0030), 0);
        model.Receive(qx57::kWriteRequest.toBytes(), 0);
        EXPECT_EQ(Joined(model.Receive(Word('W', 5), 0)), Word(static_cast<char>(0xD7), 0));
        EXPECT_TRUE(model.Writes().empty());
    }
    {
        Qx57Model model;
        // The silence starts at 0 and lasts 500 ms; clearing the faults does not end it early, so
        // 499 gets no reply and 500 does.
        model.SetFaults({.silenceRate = 1.0, .silenceMs = 500});
        EXPECT_TRUE(model.Receive(read, 0).empty());
        model.SetFaults({});
        EXPECT_TRUE(model.Receive(read, 499).empty());
        EXPECT_FALSE(model.Receive(read, 500).empty());
    }
    {
        Qx57Model model;
        model.Receive(Address(0x0030), 0);
        model.Receive("d.", 0);
        // While booting, before kBootMs, the model answers nothing at all.
        model.Reboot(0);
        EXPECT_TRUE(model.Receive("AAAA", Qx57Model::kBootMs - 1).empty());
        // After the boot the half frame is gone and no address is selected.
        EXPECT_EQ(Joined(model.Receive("d..d", Qx57Model::kBootMs)), Word('d', 0));
    }
}

TEST(Qx57ModelFaults, SameSeedSameRun) {
    // With the seed fixed, two models draw the same faults, so each run gives the same list of
    // replies.
    const FaultSettings faults{.corruptRate = 0.3, .dropRate = 0.3, .splitRate = 0.3, .seed = 42};
    auto run = [&] {
        Qx57Model model;
        model.SetFaults(faults);
        QByteArrayList replies;
        for (int i = 0; i < 50; ++i) {
            for (const ReplyChunk& chunk : model.Receive("d..d", i)) {
                replies.append(chunk.bytes);
            }
        }
        return replies;
    };
    EXPECT_EQ(run(), run());
}
