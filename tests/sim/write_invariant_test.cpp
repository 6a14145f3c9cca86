/*
 * Plays hand-built exchanges on a SimLink to a Qx57Model and checks how many writes WriteInvariant
 * counts as broken. Conversation sends the program's side frame by frame. Typed, Loaded and
 * PortClosed report the user's side. The checker watches the link and judges each write by what
 * the user changed, what the controller already held and the parameter's limits. Each Case gives a
 * script, an optional model set-up and the expected count of broken writes.
 */
#include "support/write_invariant.h"

#include "params/param_defs.h"
#include "protocol/frames.h"
#include "protocol/protocol_constants.h"
#include "sim/sim_link.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using Origin = WriteInvariant::Origin;

// The program's side of the line, frame by frame, and the user's side, as the checker hears
// of them.
class Conversation {
public:
    explicit Conversation(const std::function<void(Qx57Model&)>& setUp) {
        // The parameter table must be filled before any row is used for an address or a limit.
        InitParamDefs(params_);
        // The model is set up before the checker is built on it and before the link opens, so
        // preset words are in place from the start.
        setUp(model_);
        invariant_.emplace(model_);
        link_.Open();
        // Watching starts only after Open, so the checker sees every frame of the script.
        invariant_->Watch(link_);
    }

    void Typed(int row) { invariant_->Changed(row, Origin::Typed); }
    void Loaded(int row) { invariant_->Changed(row, Origin::Loaded); }
    void PortClosed() { invariant_->PortClosed(); }

    void Select(int row) { Exchange(AddressFrame(params_[row]).toBytes()); }
    // The write frame is sent but its reply is not read, so a script can act while the write is
    // still on its way.
    void SendWrite(int row, quint16 word) {
        Select(row);
        Exchange(qx57::kWriteRequest.toBytes());
        link_.WriteText(WriteFrame(word).toBytes());
    }
    void ReadReply() {
        // Every pending delivery is let through and then thrown away, so the next exchange starts
        // with nothing left to read.
        while (link_.DeliverNext()) {
        }
        link_.ReadAll();
    }
    void Write(int row, quint16 word) {
        SendWrite(row, word);
        ReadReply();
    }
    // The controller takes the word, and its acknowledgement is lost.
    void WriteUnacknowledged(int row, quint16 word) {
        Select(row);
        Exchange(qx57::kWriteRequest.toBytes());
        // The drop rate applies only while the write frame goes out: the model stores the word,
        // its reply is lost, and later exchanges are answered again.
        model_.Faults().dropRate = 1.0;
        link_.WriteText(WriteFrame(word).toBytes());
        model_.Faults().dropRate = 0.0;
    }
    void Read(int row) {
        Select(row);
        Exchange(qx57::kReadRequest.toBytes());
    }
    void WriteAddress(quint16 address, quint16 word) {
        // Goes around the parameter table, so any address can be written, even one that belongs to
        // no parameter.
        Exchange(Frame::Make(qx57::kCmdAddress, static_cast<quint8>(address >> 8),
                             static_cast<quint8>(address & 0xFF))
                     .toBytes());
        Exchange(qx57::kWriteRequest.toBytes());
        Exchange(WriteFrame(word).toBytes());
    }

    const WriteInvariant& Invariant() const { return *invariant_; }

private:
    void Exchange(const QByteArray& frame) {
        link_.WriteText(frame);
        ReadReply();
    }

    ParamTable params_;
    Qx57Model model_;
    // The clock always reads 0, so the model's time never moves during a conversation.
    SimLink link_{model_, [] { return qint64{0}; }};
    std::optional<WriteInvariant> invariant_;
};

struct Case {
    const char* name;
    std::function<void(Conversation&)> script;
    int broken;
    // By default the model is left as it starts.
    std::function<void(Qx57Model&)> setUp = [](Qx57Model&) {};
};

}  // namespace

TEST(WriteInvariant, JudgesEveryWriteByTheUsersChangesAndTheLimits) {
    constexpr int kP = 4;              // Proportional gain (P), 0..1000 %, 10.24 per %
    // 6 A at 73 per A makes 438 the top word, so 7227, 1000 and 1001 all lie above it.
    constexpr int kCurrentLimit = 11;  // 0..6 A, 73 per A
    // Writing a row nobody typed or loaded counts as broken. Writing the same word again after a
    // read-back confirmed it also counts, even when the first acknowledgement was lost. Writing
    // 0xFFFF to row 4 counts because the word is read as signed, -1, below 0. A read before the
    // write confirms nothing. Typing again while the write is on its way allows the next write.
    // PortClosed forgets what was typed or loaded.
    const Case cases[] = {
        {"a row nobody changed", [](Conversation& c) { c.Write(kP, 512); }, 1},
        {"a typed row within its limits",
         [](Conversation& c) {
             c.Typed(kP);
             c.Write(kP, 512);
         },
         0},
        {"the limits themselves",
         [](Conversation& c) {
             c.Typed(kCurrentLimit);
             c.Write(kCurrentLimit, 0);
             c.Write(kCurrentLimit, 438);
         },
         0},
        {"beyond the upper limit",
         [](Conversation& c) {
             c.Typed(kCurrentLimit);
             c.Write(kCurrentLimit, 7227);
         },
         1},
        {"below the lower limit, the word read as signed",
         [](Conversation& c) {
             c.Typed(kP);
             c.Write(kP, 0xFFFF);
         },
         1},
        {"the word the controller held, then a word beyond the limits",
         [](Conversation& c) {
             c.Typed(kCurrentLimit);
             c.Write(kCurrentLimit, 1000);
             c.Write(kCurrentLimit, 1001);
         },
         2, [](Qx57Model& model) { model.SetWord(0x003E, 1000); }},
        {"written again after the read-back confirmed it",
         [](Conversation& c) {
             c.Typed(kP);
             c.Write(kP, 512);
             c.Read(kP);
             c.Write(kP, 512);
         },
         1},
        {"a read before the write confirms nothing",
         [](Conversation& c) {
             c.Typed(kP);
             c.Read(kP);
             c.Write(kP, 512);
         },
         0},
        {"the acknowledgement was lost, and the word the controller took is written again",
         [](Conversation& c) {
             c.Typed(kP);
             c.WriteUnacknowledged(kP, 512);
             c.Read(kP);
             c.Write(kP, 512);
         },
         1},
        {"changed again while the write was on its way",
         [](Conversation& c) {
             c.Typed(kP);
             c.SendWrite(kP, 512);
             c.Typed(kP);
             c.ReadReply();
             c.Read(kP);
             c.Write(kP, 614);
         },
         0},
        {"close port gives up what was typed",
         [](Conversation& c) {
             c.Typed(kP);
             c.PortClosed();
             c.Write(kP, 512);
         },
         1},
        {"close port gives up what was loaded too",
         [](Conversation& c) {
             c.Loaded(kP);
             c.PortClosed();
             c.Write(kP, 512);
         },
         1},
        {"the bitmap rows are left alone", [](Conversation& c) { c.Write(kRowOptions, 0xFFFF); },
         0},
        {"but not written with the word they hold",
         [](Conversation& c) {
             c.Write(kRowOptions, 0xFFFF);
             c.Write(kRowOptions, 0xFFFF);
         },
         1},
        {"the live values", [](Conversation& c) { c.Write(kRowSetDistance, 5); }, 1},
        {"an address of no parameter", [](Conversation& c) { c.WriteAddress(0x0100, 1); }, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh conversation for each case keeps typed rows and confirmed words from carrying
        // over between cases.
        Conversation conversation(test.setUp);
        test.script(conversation);
        // On a mismatch the checker's reports are printed to show which writes it broke and why.
        EXPECT_EQ(conversation.Invariant().Broken(), test.broken)
            << conversation.Invariant().Reports().join(QLatin1Char('\n')).toStdString();
    }
}

TEST(WriteInvariant, ReportNamesTheWriteAndWhy) {
    Conversation conversation([](Qx57Model&) {});
    conversation.Typed(11);
    // Row 11 is at 0x003E; 7227 lies outside 0..6 A. Row 4, at 0x0030, was never typed, so both
    // writes are broken.
    conversation.Write(11, 7227);
    conversation.Write(4, 512);
    // Both writes are checked, the one within limits as well.
    EXPECT_EQ(conversation.Invariant().WritesChecked(), 2);
    EXPECT_EQ(conversation.Invariant().Reports(),
              QStringList({"write 003e <- 7227: outside 0..6 of Current Limit",
                           "write 0030 <- 512: row 4 (Proportional gain (P)) was not changed "
                           "since it was confirmed"}));
}
