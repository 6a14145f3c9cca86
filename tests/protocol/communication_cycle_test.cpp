/*
 * Drives CommunicationCycle against a simulated QX57 controller and checks both what goes on the
 * line and what the ControllerModel shows. The simulation bench supplies the model, event loop,
 * clock and timer. Covered are the opening sequence (greeting, version, reading every row),
 * polling of the live values, writes with their grant and read-back, refusals, silences with
 * recovery bytes and a full reset, loaded values, and a change dropped when a different controller
 * answers. Recorder hooks the model's logger to keep every frame the program sends, and
 * RowsVisited maps address frames back to rows. CycleByHand feeds exact bytes and fires the timer
 * by hand, and a soak run combines every fault.
 */
#include "files/parameter_file.h"
#include "params/changes.h"
#include "params/param_defs.h"
#include "support/scoped_locale.h"
#include "support/scripted_cycle.h"
#include "support/sim_fixture.h"
#include "support/soak.h"

#include <gtest/gtest.h>

namespace {

// Records every text the program puts on the line to the simulator.
struct Recorder {
    // Seen from the simulated model, In means bytes that the program sent to it.
    explicit Recorder(Qx57Model& model) {
        model.SetLogger([this](Qx57Model::Direction direction, const QByteArray& bytes) {
            if (direction == Qx57Model::Direction::In) {
                sent.append(bytes);
            }
        });
    }
    // The rows whose address frames were sent, in order, from sent[from] on.
    std::vector<int> RowsVisited(const ParamTable& params, qsizetype from = 0) const {
        std::vector<int> rows;
        for (qsizetype i = from; i < sent.size(); ++i) {
            // RowOfAddressFrame gives a negative row for anything that is not an address frame, so
            // those frames are skipped.
            const int row = RowOfAddressFrame(params, sent[i]);
            if (row >= 0) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    QByteArrayList sent;
};

// Both ends are included: Range(17, 27) holds eleven rows.
std::vector<int> Range(int first, int last) {
    std::vector<int> rows;
    for (int i = first; i <= last; ++i) {
        rows.push_back(i);
    }
    return rows;
}

}  // namespace

class Cycle : public ::testing::Test {
protected:
    // The user confirms text in box row, as Enter does.
    void Confirm(int row, const QString& text) {
        // Typed is the source that Enter gives a change.
        bench_.controller.MarkChange(row, text, ChangeSource::Typed);
    }

    // English, so shown values use a point, as in "-9.96".
    ScopedLocale locale_{ScopedLocale::English()};
    SimBench bench_;
    // Declared after bench_ because members are built in declaration order, and Recorder needs
    // bench_.model to exist.
    Recorder recorder_{bench_.model};
};

TEST_F(Cycle, FreshOpenReadsEveryRowFrom17AndThenPollsTheLiveValues) {
    bench_.cycle.Start();
    ASSERT_TRUE(bench_.RunUntilAllRead());

    ASSERT_GE(recorder_.sent.size(), 3);
    EXPECT_EQ(recorder_.sent[0], "AAAA");
    EXPECT_EQ(recorder_.sent[1], "V..V");
    EXPECT_EQ(bench_.controller.Text(kRowVersion), "07364-118");

    // A fresh open reads rows 17 to 27 first, then 1 to 16 without the reserve row, which is never
    // read at all.
    std::vector<int> firstPass = Range(17, 27);
    for (int row : Range(1, 16)) {
        if (row != kRowReserve) {
            firstPass.push_back(row);
        }
    }
    const std::vector<int> visited = recorder_.RowsVisited(bench_.params);
    ASSERT_GE(visited.size(), firstPass.size());
    EXPECT_EQ(
        std::vector<int>(visited.begin(), visited.begin() + static_cast<long>(firstPass.size())),
        firstPass);
    EXPECT_EQ(std::count(visited.begin(), visited.end(), kRowReserve), 0);

    // Fields show the controller's values in black.
    EXPECT_EQ(bench_.controller.Text(4), "100");
    EXPECT_EQ(bench_.controller.Text(7), "-9.96");
    EXPECT_EQ(bench_.controller.Text(16), "12345");
    EXPECT_EQ(bench_.controller.Colour(4), FieldColour::Black);
    // These are the simulated controller's own words: 0x04 for the options and 0x83 for the
    // inverts.
    EXPECT_EQ(bench_.controller.Boxes(Bitmap::Options), CheckBoxBits(0x04));
    EXPECT_EQ(bench_.controller.Boxes(Bitmap::Inverts), CheckBoxBits(0x83));
    EXPECT_FALSE(bench_.state.NoDevice);
    EXPECT_EQ(bench_.view.status, "device connected:");

    // Everything sent from this index on is polling, which alternates between the two live rows.
    const qsizetype settled = recorder_.sent.size();
    bench_.loop.RunFor(2000);
    const std::vector<int> polled = recorder_.RowsVisited(bench_.params, settled);
    ASSERT_GT(polled.size(), 10U);
    // Starts at 1 because each row is compared with the one polled before it.
    for (std::size_t i = 1; i < polled.size(); ++i) {
        EXPECT_TRUE(polled[i] == kRowSetDistance || polled[i] == kRowSetVoltage) << polled[i];
        EXPECT_NE(polled[i], polled[i - 1]);
    }
}

// Boxes set from the word just read are not written back; a box clicked afterwards is, with
// the bits that have no box as the controller holds them.
TEST_F(Cycle, ChangedBoxesAreWrittenWithTheBitsThatHaveNoBox) {
    // Bit 8 of 0x0104 has no box. Flipping box bit 1 gives 0x0104 ^ 0x0002 = 0x0106, and bit 8 is
    // kept as the controller holds it.
    bench_.model.SetWord(0x0050, 0x0104);
    bench_.cycle.Start();
    ASSERT_TRUE(bench_.RunUntilAllRead());
    // Setting the boxes from the word just read must not cause a write.
    EXPECT_TRUE(bench_.model.Writes().empty());
    CheckBoxBits boxes = bench_.controller.Boxes(Bitmap::Options);
    boxes.flip(1);
    bench_.controller.ClickBoxes(Bitmap::Options, boxes);
    ASSERT_TRUE(bench_.loop.RunUntil([&] { return !bench_.model.Writes().empty(); }, 2000));
    EXPECT_EQ(bench_.model.Writes(), (std::vector<WordWrite>{{0x0050, 0x0106}}));
}

TEST_F(Cycle, RepliesInPiecesAreGatheredBeforeTheyAreRead) {
    // Every reply arrives split; no resets means no piece was taken for a time-out.
    bench_.model.Faults().splitRate = 1.0;
    bench_.cycle.Start();
    ASSERT_TRUE(bench_.RunUntilAllRead());
    EXPECT_EQ(bench_.controller.Text(4), "100");
    EXPECT_EQ(bench_.view.resets, 0);
}

TEST_F(Cycle, SplitVersionIsCompletedThenTheLRequestStartsAtRow1) {
    // The version reply comes in two reads. Once it is complete, the L request goes out third, and
    // the row reads start at row 1 instead of 17.
    bench_.model.Faults().splitVersion = true;
    bench_.cycle.Start();
    ASSERT_TRUE(bench_.RunUntilAllRead());
    EXPECT_EQ(bench_.controller.Text(kRowVersion), "07364-118");
    ASSERT_GE(recorder_.sent.size(), 4);
    EXPECT_EQ(recorder_.sent[2], qx57::kLRequest.toBytes());
    EXPECT_EQ(recorder_.RowsVisited(bench_.params).front(), 1);
}

TEST_F(Cycle, WriteTurnsTheFieldRedUntilTheReadBackTurnsItBlack) {
    bench_.cycle.Start();
    ASSERT_TRUE(bench_.RunUntilAllRead());
    // Row 4 scales by 10.24, so 50 is written as 512.
    Confirm(4, "50");

    const qsizetype before = recorder_.sent.size();
    const QByteArray writeFrame = WriteFrame(512).toBytes();
    ASSERT_TRUE(bench_.loop.RunUntil([&] { return recorder_.sent.contains(writeFrame); }, 1000));
    // The write request must go out directly before the write frame.
    EXPECT_EQ(recorder_.sent.indexOf(qx57::kWriteRequest.toBytes(), before) + 1,
              recorder_.sent.indexOf(writeFrame, before));
    EXPECT_EQ(bench_.controller.Colour(4), FieldColour::Red);

    // After the write the field stays red; only the read-back turns it black.
    ASSERT_TRUE(bench_.loop.RunUntil([&] { return bench_.params[4].WriteDone; }, 1000));
    EXPECT_EQ(bench_.controller.Colour(4), FieldColour::Red);
    ASSERT_TRUE(bench_.loop.RunUntil([&] { return bench_.params[4].ReadDone; }, 1000));
    EXPECT_EQ(bench_.controller.Colour(4), FieldColour::Black);
    EXPECT_EQ(bench_.controller.Text(4), "50");
    EXPECT_EQ(bench_.model.Word(0x0030), 512);
}

TEST_F(Cycle, RefusedWriteIsWrittenAgainAtTheNextVisit) {
    bench_.cycle.Start();
    ASSERT_TRUE(bench_.RunUntilAllRead());
    bench_.model.Faults().refuseWrites = true;
    // Row 11 scales by 73, so 2 becomes 146. The refused write leaves the model's 219 in place,
    // and the frame is sent again at the next visit to the row.
    Confirm(11, "2");
    const QByteArray writeFrame = WriteFrame(146).toBytes();
    ASSERT_TRUE(bench_.loop.RunUntil([&] { return recorder_.sent.count(writeFrame) == 2; }, 2000));
    EXPECT_FALSE(bench_.params[11].WriteDone);
    EXPECT_EQ(bench_.model.Word(0x003E), 219);

    bench_.model.Faults().refuseWrites = false;
    ASSERT_TRUE(bench_.RunUntilAllRead());
    EXPECT_EQ(bench_.model.Word(0x003E), 146);
    EXPECT_EQ(bench_.controller.Text(11), "2");
}

TEST_F(Cycle, SilenceSendsSingleAsClearsOnceAndRereadsEverything) {
    bench_.cycle.Start();
    ASSERT_TRUE(bench_.RunUntilAllRead());
    const qint64 silentFrom = bench_.clock.Now();
    // Silent for 3000 ms, so the 2500 ms run sees the time-out and the reset, and the controller
    // answers again within the following 2000 ms.
    bench_.model.SilenceUntil(silentFrom + 3000);
    const qsizetype before = recorder_.sent.size();

    bench_.loop.RunFor(2500);
    EXPECT_TRUE(bench_.state.NoDevice);
    EXPECT_EQ(bench_.view.resets, 1);
    EXPECT_TRUE(bench_.view.progressVisible);
    EXPECT_EQ(bench_.view.status, "no QX57 device connected");
    EXPECT_FALSE(bench_.view.deviceCaptionsVisible);
    EXPECT_TRUE(bench_.controller.Text(4).isEmpty());
    // The frame in flight, then a single "A" every 100 ms from 1000 ms on.
    const QByteArrayList recovery = recorder_.sent.mid(before + 1);
    // Single recovery bytes from 1000 ms to 2500 ms at 100 ms apart make at least 14. mid(before +
    // 1) skips the frame that was in flight.
    EXPECT_GE(recovery.size(), 14);
    EXPECT_EQ(recovery.count("A"), recovery.size());
    EXPECT_EQ(bench_.timer.Interval(), std::chrono::milliseconds(100));

    // Once the controller answers again, everything is read anew, including the version, without a
    // second reset.
    ASSERT_TRUE(bench_.loop.RunUntil([&] { return !bench_.state.NoDevice; }, 2000));
    ASSERT_TRUE(bench_.RunUntilAllRead());
    EXPECT_EQ(bench_.view.resets, 1);
    EXPECT_EQ(bench_.controller.Text(4), "100");
    EXPECT_EQ(bench_.controller.Text(kRowVersion), "07364-118");
    EXPECT_FALSE(bench_.view.progressVisible);
}

TEST_F(Cycle, LoadedValueIsShownRedThenWritten) {
    // Loaded values show red at once. Row 5 scales 30 to 30 × 10.24 = 307.2, written as 307, and
    // the loaded box word 9 is written whole in place of the controller's.
    HandOverLoadedValues(bench_.controller, {{5, "30"}, {kRowOptions, "9"}});
    bench_.cycle.Start();
    ASSERT_TRUE(bench_.loop.RunUntil([&] { return bench_.params[5].ReadDone; }, 1000));
    EXPECT_EQ(bench_.controller.Text(5), "30");
    EXPECT_EQ(bench_.controller.Colour(5), FieldColour::Red);
    // FileValue is emptied once the row has been read, while the text stays pending.
    EXPECT_TRUE(bench_.params[5].FileValue.isEmpty());

    ASSERT_TRUE(bench_.RunUntilAllRead());
    EXPECT_EQ(bench_.model.Word(0x0032), 307);
    EXPECT_EQ(bench_.model.Word(0x0050), 9);  // the loaded boxes, not the controller's
    EXPECT_EQ(bench_.controller.Boxes(Bitmap::Options), CheckBoxBits(9));
    EXPECT_EQ(bench_.controller.Colour(5), FieldColour::Black);
}

TEST_F(Cycle, ChangeThatFailsTheCheckIsReadInsteadOfWritten) {
    bench_.cycle.Start();
    ASSERT_TRUE(bench_.RunUntilAllRead());
    // "-", "" and "1-2" do not parse, 5000 is above row 4's limit of 1000, and -0.1 is below 0.
    // Each is read back instead of written, so the field returns to 100 and nothing stays pending.
    for (const char* text : {"-", "", "1-2", "5000", "-0.1"}) {
        bench_.model.ClearWrites();
        Confirm(4, text);
        ASSERT_TRUE(bench_.RunUntilAllRead());
        EXPECT_TRUE(bench_.model.Writes().empty()) << text;
        EXPECT_EQ(bench_.controller.Text(4), "100") << text;
        EXPECT_TRUE(UnconfirmedRows(bench_.params).empty()) << text;
    }
}

TEST_F(Cycle, ChangesStayUnconfirmedUntilTheReadBack) {
    bench_.cycle.Start();
    ASSERT_TRUE(bench_.RunUntilAllRead());
    Confirm(4, "50");
    CheckBoxBits boxes = bench_.controller.Boxes(Bitmap::Options);
    boxes.flip(0);
    bench_.controller.ClickBoxes(Bitmap::Options, boxes);
    EXPECT_EQ(UnconfirmedRows(bench_.params), (std::vector<int>{4, kRowOptions}));
    ASSERT_TRUE(bench_.loop.RunUntil([&] { return bench_.params[4].WriteDone; }, 2000));
    // The write is done, but row 4 stays unconfirmed until its read-back.
    EXPECT_EQ(UnconfirmedRows(bench_.params).front(), 4);  // written, not yet read back
    ASSERT_TRUE(bench_.RunUntilAllRead());
    EXPECT_TRUE(UnconfirmedRows(bench_.params).empty());
}

// Byte by byte, with replies the simulator would never send.
class CycleByHand : public ::testing::Test, protected ScriptedCycle {
protected:
    // Setting CurrentIndex first makes the cycle decode the reply as belonging to that row.
    void Expect(int row, const QByteArray& command) {
        state.CurrentIndex = row;
        cycle.SendFrame(command);
    }
    ScopedLocale locale_{ScopedLocale::English()};
};

TEST_F(CycleByHand, ValueRepliesAreScaledPerRow) {
    Expect(7, "d..d");
    // The check byte is 'd' ^ 0xFF ^ 0xFF = 'd'. Row 7 is signed, so 0xFFFF is -1, shown -0.1. Row
    // 2 below reads the same word unsigned: 65535 / 39 = 1680.38.
    port.Feed(QByteArray("d\xFF\xFF", 3) + char('d' ^ 0xFF ^ 0xFF));
    EXPECT_EQ(controller.Text(7), "-0.1");
    EXPECT_EQ(controller.Colour(7), FieldColour::Black);
    // After a usable reply the cycle moves straight on to the next row's address frame.
    EXPECT_EQ(port.written.last(), AddressFrame(params[8]).toBytes());

    Expect(2, "d..d");
    port.Feed(QByteArray("d\xFF\xFF", 3) + char('d' ^ 0xFF ^ 0xFF));
    EXPECT_EQ(controller.Text(2), "1680.38");
}

// Bytes that are no valid answer are no sign of the controller: the time-out still counts from
// the request, so a line full of noise recovers as a silent one does.
TEST_F(CycleByHand, UnusableInputNeitherAnswersNorPutsTheTimeOutOff) {
    // The cases are a reply that is too short, a reply whose check byte should be 'd' ^ 5 = 'a', a
    // version header answering a read request, and nothing at all.
    for (const QByteArray& junk : {QByteArray("d\x01"), QByteArray("d\x00\x05\x00", 4),
                                   QByteArray("M\x00\x07J"), QByteArray()}) {
        Expect(4, "d..d");
        const qsizetype sent = port.written.size();
        const qint64 due = timer.Due();
        // 600 ms pass before the junk arrives, so any restart of the time-out would move Due.
        clock.AdvanceTo(clock.Now() + 600);
        port.Feed(junk);
        EXPECT_TRUE(timer.IsActive());
        EXPECT_EQ(timer.Due(), due);
        EXPECT_EQ(port.written.size(), sent);
        EXPECT_TRUE(state.NoDevice);
        EXPECT_NE(view.status, kStatusConnected);
    }
}

TEST_F(CycleByHand, NoiseWithoutEndTimesOutAndRecovers) {
    Expect(4, "d..d");
    state.NoDevice = false;
    // Noise every 10 ms for a whole second never counts as a reply, so the time-out set by the
    // request comes due.
    for (int ms = 0; ms < 1000; ms += 10) {
        clock.AdvanceTo(clock.Now() + 10);
        port.Feed(QByteArray("\x13\x97\xFE\x01\x55", 5));
    }
    ASSERT_LE(timer.Due(), clock.Now());
    timer.Fire();
    EXPECT_EQ(port.written.last(), "A");
    EXPECT_TRUE(state.NoDevice);
    EXPECT_EQ(view.resets, 1);
}

// A reply that comes after the time-out cleared the fields answers a request from before: it
// starts the conversation over, and nothing of it is taken.
TEST_F(CycleByHand, LateReplyAfterTheResetStartsOverWithTheVersion) {
    Expect(17, "V..V");
    // 'J' is the check byte 'M' ^ 0 ^ 7, so this is a valid version reply.
    port.Feed(QByteArray("M\x00\x07J", 4) + "07364118");
    ASSERT_EQ(controller.Text(kRowVersion), "07364-118");
    Expect(4, "d..d");
    timer.Fire();  // the time-out: the fields are cleared
    ASSERT_EQ(view.resets, 1);
    // Cleared so that the version shown at the end can only come from the new reply.
    controller.SetText(kRowVersion, QString());
    timer.Fire();  // a recovery byte
    // A valid reading of 0x0400 for row 4, arriving after the reset: the cycle asks for the
    // version again and takes none of the value.
    port.Feed(QByteArray("d\x04\x00", 3) + char('d' ^ 0x04));
    EXPECT_EQ(port.written.last(), "V..V");
    EXPECT_FALSE(params[4].ReadDone);
    EXPECT_TRUE(controller.Text(4).isEmpty());
    port.Feed(QByteArray("M\x00\x07J", 4) + "07364118");
    EXPECT_EQ(controller.Text(kRowVersion), "07364-118");
}

// A change to the word the controller holds changes nothing: it is not written, whether the
// user typed it, Tab went through a box, or the program set the boxes from the word it read.
TEST_F(Cycle, WordTheControllerHoldsIsNeverWritten) {
    bench_.cycle.Start();
    ASSERT_TRUE(bench_.RunUntilAllRead());
    // Two seconds of polling after the first full read must not write anything.
    bench_.loop.RunFor(2000);
    EXPECT_TRUE(bench_.model.Writes().empty());

    const QString shown = bench_.controller.Text(4);
    Confirm(4, "50");
    EXPECT_FALSE(bench_.params[4].WriteDone);
    // Typing back the held text ends the change before any write, so WriteDone returns to true.
    Confirm(4, shown);  // changed back before the cycle came by
    EXPECT_TRUE(bench_.params[4].WriteDone);
    EXPECT_TRUE(UnconfirmedRows(bench_.params).empty());
    Confirm(5, bench_.controller.Text(5));
    // A box clicked and clicked back: the boxes stand as the controller holds them.
    bench_.controller.ClickBoxes(Bitmap::Options, bench_.controller.Boxes(Bitmap::Options));
    bench_.loop.RunFor(2000);
    EXPECT_TRUE(bench_.model.Writes().empty());
    EXPECT_TRUE(UnconfirmedRows(bench_.params).empty());

    // After a silence the boxes are read and set again: still nothing to write.
    bench_.model.SilenceUntil(bench_.clock.Now() + 1500);
    bench_.loop.RunFor(1500);
    ASSERT_TRUE(bench_.RunUntilAllRead());
    bench_.loop.RunFor(1000);
    EXPECT_TRUE(bench_.model.Writes().empty());
}

TEST_F(Cycle, RefusedChangesAreCountedAndTheHeldWordStaysKnown) {
    bench_.cycle.Start();
    ASSERT_TRUE(bench_.RunUntilAllRead());
    bench_.model.Faults().refuseWrites = true;
    const QString shown = bench_.controller.Text(4);
    Confirm(4, "50");
    // Refusals are counted on the row while the model refuses; waiting for two shows the write is
    // repeated.
    ASSERT_TRUE(bench_.loop.RunUntil([&] { return bench_.params[4].Refusals >= 2; }, 3000));
    // Given up by typing the old value again: nothing more goes out.
    Confirm(4, shown);
    EXPECT_EQ(bench_.params[4].Refusals, 0);
    const auto writeFrames = [this] {
        return std::count_if(recorder_.sent.begin(), recorder_.sent.end(),
                             [](const QByteArray& frame) { return frame.startsWith('W'); });
    };
    const auto sent = writeFrames();
    bench_.loop.RunFor(1000);
    EXPECT_EQ(writeFrames(), sent);
}

// A write frame accepts any reply, and only its first byte says written or refused. Any other
// reply is read as an answer to the write, even one that looks like a grant, a reading or an
// echo: nothing is written again, read or confirmed, and the time-out recovers.
TEST(CycleByHandEach, UnknownReplyToAWriteLetsTheTimeOutRecover) {
    // Builds a frame from three bytes plus their XOR check byte, so that each reply is well formed
    // and still no write confirmation.
    const auto valid = [](const char* head) {
        return QByteArray(head, 3) + char(head[0] ^ head[1] ^ head[2]);
    };
    ParamTable table;
    InitParamDefs(table);
    for (const QByteArray& reply : {valid("XYZ"), qx57::kWriteGrant.toBytes(), valid("d\x02\x00"),
                                    AddressFrame(table[4]).toBytes(), valid("M\x00\x07")}) {
        SCOPED_TRACE(reply.toHex(' ').toStdString());
        ScriptedCycle c;
        c.controller.MarkChange(4, QStringLiteral("64"), ChangeSource::Typed);
        c.state.CurrentIndex = 4;
        c.cycle.SendFrame(WriteFrame(512).toBytes());
        const qsizetype sent = c.port.written.size();
        c.port.Feed(reply);
        // Nothing is sent, the row is not read, and the change keeps its source; only the timer
        // firing moves on, with a recovery byte.
        EXPECT_EQ(c.port.written.size(), sent);
        EXPECT_FALSE(c.params[4].ReadDone);
        EXPECT_EQ(c.params[4].Source, ChangeSource::Typed);
        ASSERT_TRUE(c.timer.IsActive());
        c.timer.Fire();
        EXPECT_EQ(c.port.written.last(), "A");
    }
}

TEST_F(CycleByHand, VersionRestComesWithTheTimeOutWhenItIsLate) {
    Expect(17, "V..V");
    port.Feed(QByteArray("M\x00\x07J", 4) + "0736");
    EXPECT_TRUE(state.CollectingVersion);
    // The rest of the version is in the port only when the timer fires; firing while collecting
    // completes the version instead of counting a time-out.
    port.input = "4118";
    timer.Fire();
    EXPECT_EQ(controller.Text(kRowVersion), "07364-118");
    EXPECT_FALSE(state.CollectingVersion);
    // With the version complete, the cycle goes on with row 17's address frame.
    EXPECT_EQ(port.written.last(), AddressFrame(params[17]).toBytes());
}

TEST_F(Cycle, ChangeWaitingWhenTheControllerFallsSilentIsWrittenAfterwards) {
    bench_.cycle.Start();
    ASSERT_TRUE(bench_.RunUntilAllRead());
    Confirm(4, "50");
    CheckBoxBits boxes = bench_.controller.Boxes(Bitmap::Inverts);
    boxes.flip(2);
    bench_.controller.ClickBoxes(Bitmap::Inverts, boxes);
    // The silence outlasts the time-out, so the fields are reset while the change is still
    // waiting.
    bench_.model.SilenceUntil(bench_.clock.Now() + 2000);
    bench_.loop.RunFor(1500);
    ASSERT_EQ(bench_.view.resets, 1);
    // Still shown as waiting while the controller is silent.
    EXPECT_EQ(bench_.controller.Text(4), "50");
    EXPECT_EQ(bench_.controller.Colour(4), FieldColour::Red);
    ASSERT_TRUE(bench_.RunUntilAllRead());
    EXPECT_EQ(bench_.model.Word(0x0030), 512);
    // Inverts 0x83 with bit 2 flipped is 0x87; both waiting changes are written once the
    // controller answers again.
    EXPECT_EQ(bench_.model.Word(0x0052), 0x0087);
    EXPECT_EQ(bench_.controller.Text(4), "50");
    EXPECT_EQ(bench_.controller.Colour(4), FieldColour::Black);
}

// Every listener of the model finds it whole: a change that waits is shown, red, with the boxes
// it sets, and a row with nothing waiting is black; and it hears of each kind once per step.
TEST_F(Cycle, ListenersFindTheModelWholeAtEverySignal) {
    const ControllerModel& model = bench_.controller;
    QStringList broken;
    // Runs at every signal of the model. A box row with a waiting change not taken from a file
    // must show the boxes of its pending text. Any other row with a waiting change must show that
    // text, or FileValue when PendingText is empty, in red, and a row with nothing waiting must be
    // black.
    const auto check = [&](const char* signal) {
        // Row 0 is skipped by starting at 1.
        for (int row = 1; row < kParamCount; ++row) {
            const ParamDef& def = model.Rows()[row];
            const bool waits = def.Source != ChangeSource::None;
            if (const std::optional<Bitmap> bitmap = BitmapOfRow(row)) {
                if (waits && def.FileValue.isEmpty() &&
                    model.Boxes(*bitmap) != BoxesOfText(def.PendingText)) {
                    broken << QStringLiteral("%1: boxes of row %2").arg(signal).arg(row);
                }
                continue;
            }
            const QString& pending = def.PendingText.isEmpty() ? def.FileValue : def.PendingText;
            if (waits && (model.Text(row) != pending || model.Colour(row) != FieldColour::Red)) {
                broken << QStringLiteral("%1: row %2 shows %3")
                              .arg(signal)
                              .arg(row)
                              .arg(model.Text(row));
            }
            if (!waits && model.Colour(row) != FieldColour::Black) {
                broken
                    << QStringLiteral("%1: row %2 red with nothing waiting").arg(signal).arg(row);
            }
        }
    };
    QObject::connect(&model, &ControllerModel::fieldChanged, [&](int) { check("field"); });
    QObject::connect(&model, &ControllerModel::boxesChanged, [&](Bitmap) { check("boxes"); });
    QObject::connect(&model, &ControllerModel::rowChanged, [&](int) { check("row"); });
    QObject::connect(&model, &ControllerModel::featuresChanged, [&] { check("features"); });
    QObject::connect(&model, &ControllerModel::linkChanged, [&] { check("link"); });
    // Counts featuresChanged separately, so that one SetServiceView call can be shown to emit it
    // exactly once.
    int featureSignals = 0;
    QObject::connect(&model, &ControllerModel::featuresChanged, [&] { ++featureSignals; });

    bench_.cycle.Start();
    ASSERT_TRUE(bench_.RunUntilAllRead());
    Confirm(4, "50");
    Confirm(5, bench_.controller.Text(5));  // held already: nothing waits
    CheckBoxBits boxes = bench_.controller.Boxes(Bitmap::Inverts);
    boxes.flip(2);
    bench_.controller.ClickBoxes(Bitmap::Inverts, boxes);
    ASSERT_TRUE(bench_.RunUntilAllRead());
    // A file value loaded just before a silence is checked while it waits, through the reset and
    // the reread.
    bench_.controller.LoadValue(6, "30", "set.txt");
    bench_.model.SilenceUntil(bench_.clock.Now() + 2000);
    bench_.loop.RunFor(1500);
    featureSignals = 0;
    bench_.controller.SetServiceView(true);
    EXPECT_EQ(featureSignals, 1);
    ASSERT_TRUE(bench_.RunUntilAllRead());
    // Dropping the edits at the end must also leave the model whole at every signal it sends.
    bench_.controller.DropUnconfirmedEdits(PortEnd::Closed);
    EXPECT_TRUE(broken.isEmpty()) << broken.mid(0, 5).join(QLatin1Char('\n')).toStdString();
}

// Nothing goes out after a silence before the controller is known again: a change made for
// another one is dropped unwritten and reported, before the drop, for the journal.
TEST_F(Cycle, AChangeForAnotherControllerIsNeverWrittenToIt) {
    // Records the rows of ChangeDropped events passed to the cycle's observer.
    struct DropWatch final : LinkObserver {
        void OnLinkEvent(const LinkEvent& event) override {
            if (event.kind == LinkEventKind::ChangeDropped) {
                dropped.push_back(event.row);
            }
        }
        std::vector<int> dropped;
    } watch;
    bench_.cycle.SetObserver(&watch);
    bench_.cycle.Start();
    ASSERT_TRUE(bench_.RunUntilAllRead());
    bench_.model.Faults().refuseWrites = true;
    Confirm(4, "50");
    bench_.loop.RunFor(200);
    bench_.model.SilenceUntil(bench_.clock.Now() + 2000);
    // Altering a word while the controller is silent makes the controller that answers afterwards
    // differ from the one the change was made for.
    bench_.model.SetWord(0x01F0, static_cast<quint16>(bench_.model.Word(0x01F0) + 1));
    bench_.model.Faults().refuseWrites = false;
    // Cleared so that any write after the silence would show up.
    bench_.model.ClearWrites();
    ASSERT_TRUE(bench_.RunUntilAllRead());
    EXPECT_TRUE(bench_.model.Writes().empty());
    EXPECT_EQ(watch.dropped, std::vector<int>{4});
    EXPECT_EQ(bench_.controller.Text(4), "100");
    EXPECT_EQ(bench_.controller.Colour(4), FieldColour::Black);
}

TEST_F(Cycle, WhileAWriteIsUnderWayOnlyAConfirmedChangeFollowsIt) {
    struct Case {
        const char* name;
        bool confirmed;  // Enter pressed, or still typing when the controller acknowledges
        const char* text;
        std::vector<quint16> written;
        const char* shown;
    };
    const Case cases[] = {
        {"confirmed", true, "60", {512, 614}, "59.96"},
        {"still typing", false, "5000", {512}, "50"},
    };
    bench_.cycle.Start();
    ASSERT_TRUE(bench_.RunUntilAllRead());
    for (const Case& c : cases) {
        bench_.model.ClearWrites();
        // Every reply is delayed by 500 ms, so the second edit happens while the write of 512 is
        // still under way.
        bench_.model.Faults().delayRate = 1.0;
        bench_.model.Faults().delayMs = 500;
        Confirm(4, "50");
        ASSERT_TRUE(bench_.loop.RunUntil(
            [&] { return recorder_.sent.count(WriteFrame(512).toBytes()) > 0; }, 5000));
        // Cleared so that the check in the next pass sees only frames sent from here on.
        recorder_.sent.clear();
        if (c.confirmed) {
            Confirm(4, c.text);
        } else {
            // SetText only changes the shown text and marks no change.
            bench_.controller.SetText(4, c.text);
        }
        bench_.model.Faults().delayRate = 0.0;
        ASSERT_TRUE(bench_.RunUntilAllRead());
        std::vector<quint16> written;
        for (const WordWrite& w : bench_.model.Writes()) {
            if (w.address == 0x0030) {
                written.push_back(w.word);
            }
        }
        EXPECT_EQ(written, c.written) << c.name;
        EXPECT_EQ(bench_.controller.Text(4), c.shown) << c.name;
    }
}

TEST(CycleSoak, EveryFaultAtOnceLosesNothing) {
    const SoakResult result = RunSoak(20'000, 7);
    EXPECT_TRUE(result.settled);
    EXPECT_GT(result.confirmedValues, 10);
    EXPECT_EQ(result.lostValues, 0);
    EXPECT_EQ(result.fieldsNotShowingDevice, 0);
    EXPECT_GT(result.writes, 10);
    EXPECT_EQ(result.uncheckedWrites, 0);
    // A reply time-out and the wire time of a frame, never a standstill.
    EXPECT_LE(result.longestSilenceMs, CommunicationCycle::kReplyTimeout.count() + 20);
}
