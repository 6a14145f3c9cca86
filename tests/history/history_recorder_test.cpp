#include "history/history_recorder.h"
#include "params/changes.h"
#include "params/conversions.h"

#include <gtest/gtest.h>

namespace {

class Sink final : public HistorySink {
public:
    void RecordSnapshot(const Snapshot& snapshot) override { snapshots.push_back(snapshot); }
    void RecordJournal(const JournalEntry& entry) override { journal.push_back(entry); }

    std::vector<Snapshot> snapshots;
    std::vector<JournalEntry> journal;
};

// The order the cycle reads rows in after a connect: 17 to 27, then 1 to 16; row 12, which
// shares the set distance's address, only after a reset.
std::vector<int> ReadOrder() {
    std::vector<int> rows;
    for (int row = 17; row < kParamCount; ++row) {
        rows.push_back(row);
    }
    for (int row = 1; row <= kRowSerialNumber; ++row) {
        if (row != kRowReserve) {
            rows.push_back(row);
        }
    }
    return rows;
}

class Recorder : public ::testing::Test {
protected:
    // As the cycle does: the model takes the reading, then the line reports it.
    void Read(int row, quint16 word) {
        model_.ValueRead(row, word);
        recorder_.ValueReceived(row, word);
    }
    // As the port control does: the line reports the close, then the model forgets.
    void Close(bool portGone = false) {
        recorder_.PortClosed(portGone);
        model_.ForgetReadings();
    }
    // As the cycle does at a time-out.
    void Silent() {
        recorder_.ControllerSilent();
        model_.ForgetReadings();
    }
    void ReadAll(quint16 serial = 4711) {
        for (const int row : ReadOrder()) {
            Read(row, row == kRowSerialNumber ? serial : Word(row));
        }
    }
    static quint16 Word(int row) { return static_cast<quint16>(10 * row); }
    // A change of the row to word 999 that waits, made as its source makes one.
    void Mark(int row, ChangeSource source, const QString& file = {}) {
        const QString text = WordDisplayText(params_[row], 999);
        if (source == ChangeSource::File) {
            model_.LoadValue(row, text, file);
        } else if (source != ChangeSource::None) {
            model_.MarkChange(row, text, source);
        }
    }

    ControllerModel model_;
    const ParamTable& params_ = model_.Rows();
    Sink sink_;
    SessionInfo session_{QStringLiteral("ttyUSB0"), false, QStringLiteral("07364-118")};
    QDateTime now_ = QDateTime(QDate(2024, 3, 4), QTime(8, 0), Qt::UTC);
    HistoryRecorder recorder_{model_, sink_, [this] { return session_; }, [this] { return now_; }};
};

}  // namespace

TEST_F(Recorder, ASnapshotIsTakenOnceEveryRowHasBeenReadAfterAConnect) {
    struct Case {
        const char* what;
        QString firmware;
        bool demo;
        QString serial;
    };
    const Case cases[] = {
        {"serial number shown", QStringLiteral("07364-113"), false, QStringLiteral("4711")},
        {"firmware without serial number", QStringLiteral("07364-112"), false, kUnknownSerial},
        {"no version read", QString(), false, kUnknownSerial},
        {"the demo controller", QStringLiteral("07364-118"), true, QStringLiteral("4711")},
    };
    for (const Case& c : cases) {
        sink_.snapshots.clear();
        session_.firmware = c.firmware;
        session_.demo = c.demo;
        recorder_.PortOpened();
        for (const int row : ReadOrder()) {
            EXPECT_TRUE(sink_.snapshots.empty()) << c.what << ", before row " << row;
            Read(row, row == kRowSerialNumber ? 4711 : Word(row));
        }
        // The polling of the live values that follows takes no more snapshots.
        Read(kRowSetDistance, 1);
        Read(kRowSetVoltage, 2);
        ASSERT_EQ(sink_.snapshots.size(), 1U) << c.what;
        const Snapshot& snapshot = sink_.snapshots.front();
        EXPECT_EQ(snapshot.controller, (ControllerId{c.serial, c.demo})) << c.what;
        EXPECT_EQ(recorder_.Connected(), snapshot.controller) << c.what;
        EXPECT_EQ(snapshot.firmware, c.firmware);
        EXPECT_EQ(snapshot.port, "ttyUSB0");
        EXPECT_EQ(snapshot.time, now_);
        EXPECT_EQ(snapshot.words[4], Word(4));
        EXPECT_EQ(snapshot.words[kRowSerialNumber], 4711);
        EXPECT_EQ(snapshot.words[kRowReserve], Word(kRowSetDistance));
        Close();
        EXPECT_FALSE(recorder_.Connected());
    }

    // A controller that falls silent may come back as another one: its rows are read again.
    recorder_.PortOpened();
    ReadAll(1);
    Silent();
    ReadAll(2);
    ASSERT_EQ(sink_.snapshots.size(), 3U);
    EXPECT_EQ(sink_.snapshots.back().controller.serial, "2");
}

TEST_F(Recorder, EveryConfirmedOrRefusedChangeIsJournalledWithItsSource) {
    recorder_.PortOpened();
    ReadAll();
    struct Case {
        int row;
        ChangeSource source;
        QString file;
        bool refused;
    };
    const Case cases[] = {
        {4, ChangeSource::Typed, {}, false},
        {kRowOptions, ChangeSource::CheckBox, {}, false},
        {5, ChangeSource::File, QStringLiteral("/home/tech/cutter 3.txt"), false},
        {6, ChangeSource::Compare, {}, false},
        {kRowInverts, ChangeSource::None, {}, false},  // a box the feature set cleared
        {7, ChangeSource::Typed, {}, true},
    };
    for (const Case& c : cases) {
        Mark(c.row, c.source, c.file);
        if (c.refused) {
            recorder_.WriteRefused(c.row, 999);
        } else {
            Read(c.row, 999);
            recorder_.ChangeConfirmed(c.row, Word(c.row), 999);
        }
        model_.ConfirmChange(c.row);
    }
    // A write of the word the row held already changed nothing.
    recorder_.ChangeConfirmed(kRowInverts, 999, 999);
    ASSERT_EQ(sink_.journal.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const JournalEntry& entry = sink_.journal[i];
        EXPECT_EQ(entry.controller, (ControllerId{QStringLiteral("4711"), false}));
        EXPECT_EQ(entry.row, cases[i].row);
        EXPECT_EQ(entry.oldWord, Word(cases[i].row));
        EXPECT_EQ(entry.newWord, 999);
        EXPECT_EQ(entry.source, cases[i].source) << i;
        EXPECT_EQ(entry.file, cases[i].file) << i;
        EXPECT_EQ(entry.outcome,
                  cases[i].refused ? ChangeOutcome::Refused : ChangeOutcome::Confirmed);
        EXPECT_EQ(entry.time, now_);
    }
}

TEST_F(Recorder, AChangeRefusedAgainAndAgainIsJournalledOncePerConnection) {
    // The cycle writes a refused change again at every visit of its row.
    struct Step {
        const char* what;
        const char* text;  // a new change of row 5 first, when set
        bool reconnect;
        quint16 word;
        std::size_t entries;  // in the journal after three refusals
    };
    const Step steps[] = {
        {"a loaded value refused", "20", false, 20, 1},
        {"the next change of the row refused", "30", false, 30, 2},
        {"the loaded value refused by the next controller", nullptr, true, 30, 3},
    };
    recorder_.PortOpened();
    ReadAll();
    for (const Step& step : steps) {
        if (step.text != nullptr) {
            model_.MarkChange(5, step.text, ChangeSource::File);
        }
        if (step.reconnect) {
            recorder_.PortOpened();
            ReadAll();
        }
        for (int visit = 0; visit < 3; ++visit) {
            recorder_.WriteRefused(5, step.word);
        }
        ASSERT_EQ(sink_.journal.size(), step.entries) << step.what;
        EXPECT_EQ(sink_.journal.back().newWord, step.word) << step.what;
        EXPECT_EQ(sink_.journal.back().outcome, ChangeOutcome::Refused) << step.what;
    }
}

TEST_F(Recorder, ARefusedWriteOfTheWordTheRowHoldsIsNoChange) {
    // The cycle writes the boxes back as it read them; a controller that refuses every write
    // refuses these too.
    recorder_.PortOpened();
    ReadAll();
    for (const int row : {kRowOptions, kRowInverts}) {
        recorder_.WriteRefused(row, Word(row));
    }
    EXPECT_TRUE(sink_.journal.empty());
}

TEST_F(Recorder, ChangesBeforeTheSerialNumberWaitForIt) {
    // Rows 17 to 27 are read first; a change confirmed then belongs to the controller whose
    // serial number comes last.
    recorder_.PortOpened();
    Read(17, 5);
    Mark(17, ChangeSource::Typed);
    Read(17, 6);
    recorder_.ChangeConfirmed(17, 5, 6);
    EXPECT_TRUE(sink_.journal.empty());
    Read(kRowSerialNumber, 4711);
    ASSERT_EQ(sink_.journal.size(), 1U);
    EXPECT_EQ(sink_.journal[0].controller.serial, "4711");

    // Closed before the serial number was read: the entry goes to "unknown".
    recorder_.PortOpened();
    Read(17, 6);
    recorder_.WriteRefused(17, 7);
    Close();
    ASSERT_EQ(sink_.journal.size(), 2U);
    EXPECT_EQ(sink_.journal[1].controller.serial, kUnknownSerial);
    EXPECT_EQ(sink_.journal[1].outcome, ChangeOutcome::Refused);
}

// Closed by the user, the changes are dropped; with the port gone (an adapter pulled out),
// they are lost with it.
TEST_F(Recorder, ChangesDroppedAtCloseAreJournalledAndLoadedOnesWait) {
    for (const auto& [portGone, outcome] :
         {std::pair{false, ChangeOutcome::Dropped}, std::pair{true, ChangeOutcome::PortGone}}) {
        SCOPED_TRACE(portGone);
        sink_.journal.clear();
        recorder_.PortOpened();
        ReadAll();
        model_.MarkChange(4, "50", ChangeSource::Typed);
        model_.MarkChange(7, "-10", ChangeSource::Compare);
        model_.MarkChange(kRowOptions, "9", ChangeSource::CheckBox);
        // Closed, the port drops it; gone, it waits for the controller that answers next.
        model_.MarkChange(5, "20", ChangeSource::File);
        Read(kRowOptions, 0x0304);
        Close(portGone);
        std::vector<std::tuple<int, quint16, ChangeSource>> expected{
            {4, 512, ChangeSource::Typed},
        };
        if (!portGone) {
            expected.emplace_back(5, 205, ChangeSource::File);
        }
        expected.emplace_back(7, 65434, ChangeSource::Compare);
        expected.emplace_back(kRowOptions, 0x0309, ChangeSource::CheckBox);
        ASSERT_EQ(sink_.journal.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const auto& [row, word, source] = expected[i];
            EXPECT_EQ(sink_.journal[i].row, row);
            EXPECT_EQ(sink_.journal[i].source, source);
            EXPECT_EQ(sink_.journal[i].outcome, outcome);
            EXPECT_EQ(sink_.journal[i].newWord, word) << row;
        }
        EXPECT_EQ(sink_.journal[0].oldWord, Word(4));
    }
    EXPECT_EQ(OutcomeText(ChangeOutcome::PortGone), "lost: port gone");
}

// Another controller answered after a silence: the change is journalled for the one it was
// made for, not for the one that answers now.
TEST_F(Recorder, AChangeDroppedForAnotherControllerIsTheEarlierOnes) {
    recorder_.PortOpened();
    ReadAll(40321);
    model_.SetText(kRowVersion, QStringLiteral("07364-118"));
    model_.MarkChange(4, "50", ChangeSource::Typed);
    ASSERT_TRUE(params_[4].ForController &&
                params_[4].ForController->Is({QStringLiteral("07364-118"), 40321}));
    Silent();
    ReadAll(40555);
    recorder_.OnLinkEvent(LinkEvent::Of(LinkEventKind::ChangeDropped, 4));
    ASSERT_EQ(sink_.journal.size(), 1U);
    const JournalEntry& entry = sink_.journal[0];
    EXPECT_EQ(entry.controller.serial, "40321");
    EXPECT_EQ(entry.row, 4);
    EXPECT_EQ(entry.newWord, 512);
    EXPECT_FALSE(entry.oldWord);
    EXPECT_EQ(entry.source, ChangeSource::Typed);
    EXPECT_EQ(OutcomeText(entry.outcome), "dropped: another controller answered");
}

// The controller took the write and the link went before the read-back: journalled as that,
// and not again as dropped; a loaded change too.
TEST_F(Recorder, AWriteTakenButNeverReadBackIsJournalledAsUnconfirmed) {
    recorder_.PortOpened();
    ReadAll();
    model_.MarkChange(4, "50", ChangeSource::Typed);
    model_.MarkChange(5, "20", ChangeSource::File);
    recorder_.OnLinkEvent(LinkEvent::Word(LinkEventKind::WriteUnconfirmed, 4, 512, Word(4)));
    recorder_.OnLinkEvent(LinkEvent::Word(LinkEventKind::WriteUnconfirmed, 5, 205, Word(5)));
    recorder_.OnLinkEvent(LinkEvent::Word(LinkEventKind::WriteUnconfirmed, 6, Word(6)));
    Close();
    ASSERT_EQ(sink_.journal.size(), 2U);
    EXPECT_EQ(sink_.journal[0].row, 4);
    EXPECT_EQ(sink_.journal[0].newWord, 512);
    EXPECT_EQ(sink_.journal[0].oldWord, Word(4));
    EXPECT_EQ(sink_.journal[0].source, ChangeSource::Typed);
    EXPECT_EQ(sink_.journal[1].row, 5);
    EXPECT_EQ(sink_.journal[1].source, ChangeSource::File);
    for (const JournalEntry& entry : sink_.journal) {
        EXPECT_EQ(entry.outcome, ChangeOutcome::Unconfirmed);
        EXPECT_EQ(entry.controller.serial, "4711");
    }
    EXPECT_EQ(OutcomeText(ChangeOutcome::Unconfirmed), "written, not confirmed (link lost)");
}
