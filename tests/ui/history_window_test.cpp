/*
 * Tests the history window against a history store whose records are either put in directly by the
 * test or produced by the demo controller's connections and edits. The fixtures clear or damage
 * the history file first. Because a base class is built before the classes listed after it,
 * FreshHistory or BrokenHistory runs before Window opens the file. HistoryFixture's helpers poll
 * the window's two trees until they fill, since the lists appear only after the store is read. The
 * file-name and other-controller prompts are swapped for lambdas, so no dialog waits for a user
 * and each test can count or steer the answers.
 */
#include "ui/history_window.h"
#include "history/history_listing.h"
#include "history/history_store.h"
#include "support/read_only_files.h"
#include "ui/compare_window.h"
#include "ui/controller_history.h"
#include "window_fixture.h"

#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// The history file of the windows this test process makes, removed before each window is, so
// a test sees only its own records.
class FreshHistory {
protected:
    // Deletes the history file together with its -wal and -shm companions; deleting only the main
    // file would leave those beside the new history.
    FreshHistory() {
        for (const char* suffix : {"", "-wal", "-shm"}) {
            QFile::remove(path_ + QLatin1String(suffix));
        }
    }
    // A default member initializer runs before the constructor body, so the path is already set
    // when the loop uses it.
    const QString path_ = HistoryStore::DefaultPath();
};

// The window on a history file that Base makes before the window opens it.
template <typename Base>
class HistoryFixture : public Base, public Window {
protected:
    // Selects the controller shown with caption, once the window lists it.
    bool SelectController(HistoryWindow* history, const QString& caption) {
        // Polls with qWaitFor because the controller list fills after the window opens; returns
        // false if no exact match in the serial column appears before the timeout, and picks the
        // first match otherwise.
        QTreeWidget* controllers = history->Controllers();
        return QTest::qWaitFor([&] {
            const QList<QTreeWidgetItem*> found =
                controllers->findItems(caption, Qt::MatchExactly, HistoryWindow::SerialColumn);
            if (found.isEmpty()) {
                return false;
            }
            controllers->setCurrentItem(found.front());
            return true;
        });
    }
    // The backups listed, newest first, once there are count of them.
    QList<QTreeWidgetItem*> Backups(HistoryWindow* history, int count) {
        QList<QTreeWidgetItem*> backups;
        (void)QTest::qWaitFor([&] {
            backups = history->Records()->findItems(QStringLiteral("backup"), Qt::MatchExactly,
                                                    HistoryWindow::EntryColumn);
            return backups.size() == count;
        });
        return backups;
    }
    // The demo controller's words as a backup of controller.
    Snapshot DemoWords(const ControllerId& controller) {
        // Builds a snapshot that matches the connected demo controller word for word, under
        // whatever controller id the test passes. A test can then change a single word and expect
        // exactly one difference in a comparison.
        Snapshot snapshot;
        snapshot.controller = controller;
        snapshot.time = QDateTime::currentDateTimeUtc();
        // The firmware is taken from the version box, so it is the text the window showed for the
        // connected controller.
        snapshot.firmware = Box(kRowVersion)->text();
        // Row 0 is skipped; every other row reads the model's word at that row's device address.
        for (int row = 1; row < kParamCount; ++row) {
            snapshot.words[row] = Model().Word(static_cast<quint16>(Rows()[row].Address));
        }
        return snapshot;
    }

    HistoryWindow* OpenHistory() {
        // Ctrl+H opens the history. EXPECT is used instead of ASSERT because gtest's ASSERT macros
        // only work in functions returning void, so a failure returns null here and callers assert
        // on it.
        QTest::keyClick(window_.get(), Qt::Key_H, Qt::ControlModifier);
        HistoryWindow* history = window_->History().Window();
        EXPECT_NE(history, nullptr);
        if (history != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(history));
        }
        return history;
    }
    // Opens the history with the one backup of the controller shown with caption selected;
    // null when the window does not list exactly one.
    HistoryWindow* OpenOnlyBackupOf(const QString& caption) {
        // Fails, returning null, at each step where the window does not show what is needed: no
        // window, no such controller, or a number of backups other than one.
        HistoryWindow* history = OpenHistory();
        if (history == nullptr || !SelectController(history, caption)) {
            return nullptr;
        }
        const QList<QTreeWidgetItem*> backups = Backups(history, 1);
        if (backups.size() != 1) {
            return nullptr;
        }
        // Selecting the backup is what enables the compare and export buttons for the tests that
        // click them next.
        history->Records()->setCurrentItem(backups.front());
        return history;
    }
    // Records written through this store reach the open window, which the live-update checks rely
    // on.
    BackgroundHistory& Store() { return window_->History().Store(); }
};

using History = HistoryFixture<FreshHistory>;

// Every row holds the word 10, with a fixed firmware and port. The values only need to be known
// and equal, so a single changed word can be traced through the listing.
Snapshot Backup(const ControllerId& controller, const QDateTime& time) {
    Snapshot snapshot;
    snapshot.controller = controller;
    snapshot.firmware = QStringLiteral("07364-118");
    snapshot.port = QStringLiteral("ttyUSB0");
    snapshot.time = time;
    for (int row = 1; row < kParamCount; ++row) {
        snapshot.words[row] = 10;
    }
    return snapshot;
}

}  // namespace

// Stored out of order on purpose: older backup at the base time, the change at +30 min, the newer
// backup at +1 h, and the demo backup at +1 min. The listing must sort them by time and not by
// insertion.
TEST_F(History, TheWindowListsControllersAndTheirRecordsNewestFirst) {
    const QDateTime monday = QDateTime::currentDateTimeUtc().addDays(-7);
    const ControllerId real{QStringLiteral("4711"), false};
    const ControllerId demo{QStringLiteral("4711"), true};
    Snapshot older = Backup(real, monday);
    Snapshot newer = Backup(real, monday.addSecs(3600));
    // Only row 4 differs between the two backups, and the journal entry below records exactly that
    // step, from 10 to 512.
    newer.words[4] = 512;
    Store().RecordSnapshot(older);
    Store().RecordSnapshot(newer);
    JournalEntry change;
    change.controller = real;
    change.time = monday.addSecs(1800);
    change.row = 4;
    change.oldWord = 10;
    change.newWord = 512;
    change.source = ChangeSource::Typed;
    Store().RecordJournal(change);
    Store().RecordSnapshot(Backup(demo, monday.addSecs(60)));

    HistoryWindow* history = OpenHistory();
    ASSERT_NE(history, nullptr);
    EXPECT_FALSE(history->isModal());
    QTreeWidget* controllers = history->Controllers();
    // Two entries: the same serial number "4711" counts as two controllers because the demo flag
    // differs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controllers->topLevelItemCount() == 2; }));
    EXPECT_EQ(controllers->topLevelItem(0)->text(HistoryWindow::SerialColumn), "4711");
    EXPECT_EQ(controllers->topLevelItem(1)->text(HistoryWindow::SerialColumn), "4711 (demo)");
    // The real controller's last connection is its newest backup (+1 h), not the older one and not
    // the demo's (+1 min).
    EXPECT_EQ(controllers->topLevelItem(0)->text(HistoryWindow::LastConnectionColumn),
              TimeText(newer.time));

    QTreeWidget* records = history->Records();
    // The first controller is selected by default: its newer backup, the change, then its older
    // backup, newest first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return records->topLevelItemCount() == 3; }));
    const QStringList entries{"backup", "Proportional gain (P)", "backup"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(records->topLevelItem(i)->text(HistoryWindow::EntryColumn), entries[i]) << i;
    }
    // Row 4 shows percent with 1024 as 100 %, as the later tests show: 512 gives 50 %, and 10
    // gives 10 / 1024 × 100 ≈ 0.977, shown as "0.98 %".
    EXPECT_EQ(records->topLevelItem(1)->text(HistoryWindow::BeforeColumn), "0.98 %");
    EXPECT_EQ(records->topLevelItem(1)->text(HistoryWindow::AfterColumn), "50 %");
    EXPECT_EQ(records->topLevelItem(1)->text(HistoryWindow::SourceColumn), "typed");
    // Every row; the two check-box rows box by box.
    EXPECT_EQ(records->topLevelItem(0)->childCount(), kParamCount - 1 - 2 + 2 * 8);

    // Only a backup can be compared or exported; a value line of it stands for the backup.
    records->setCurrentItem(records->topLevelItem(1));
    EXPECT_FALSE(history->CompareButton()->isEnabled());
    EXPECT_FALSE(history->ExportButton()->isEnabled());
    // Item 2 is the older backup; selecting one of its value lines selects that backup, which the
    // word 10 in row 4 confirms.
    records->setCurrentItem(records->topLevelItem(2)->child(3));
    EXPECT_TRUE(history->ExportButton()->isEnabled());
    ASSERT_TRUE(history->SelectedSnapshot());
    EXPECT_EQ(history->SelectedSnapshot()->words[4], 10);

    // The filter narrows what each backup lists to the row captioned "Proportional gain (P)", but
    // keeps all three records at the top level.
    QTest::keyClicks(history->Filter(), "P)");
    EXPECT_EQ(records->topLevelItemCount(), 3);
    EXPECT_EQ(records->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(records->topLevelItem(0)->child(0)->text(HistoryWindow::AfterColumn), "50 %");
    // The selection stays on the backup it was on.
    EXPECT_EQ(history->SelectedSnapshot()->words[4], 10);

    QTemporaryDir dir;
    const QString exported = dir.filePath("backup.txt");
    history->SetFileNamePrompt([&] { return exported; });
    history->ExportButton()->click();
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The export writes the backup still selected, the older one, so its bytes must match that
    // snapshot's file form.
    EXPECT_EQ(file.readAll(), SnapshotFileBytes(older, Rows()));

    // A change stored while the window is open shows at once.
    change.time = QDateTime::currentDateTimeUtc();
    // Stamped with the current time, the change is the newest record and makes a fourth entry
    // without the window being reopened.
    Store().RecordJournal(change);
    EXPECT_TRUE(QTest::qWaitFor([&] { return records->topLevelItemCount() == 4; }));
}

// The bool parameter picks the user locale: true for German, false for English.
class HistoryInLocales : public History, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Locales, HistoryInLocales, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "German" : "English"; });

TEST_P(HistoryInLocales, BackupsAndChangesOfTheDemoControllerAndABackupPutBack) {
    const ScopedLocale user(GetParam() ? ScopedLocale::German() : ScopedLocale::English());
    // Each connection records a backup. The two edits between the first and second connection add
    // two changes, which gives the four records checked below.
    ASSERT_TRUE(ConnectDemo());
    // Two changes: P typed (100 % to 50 %), option 2 clicked off.
    window_->TabStrip()->setCurrentIndex(2);
    TypeInto(4, "50");
    QTest::keyClick(Box(4), Qt::Key_Return);
    window_->TabStrip()->setCurrentIndex(3);
    ASSERT_TRUE(W().cbOption[2]->isChecked());
    QTest::mouseClick(W().cbOption[2], Qt::LeftButton);
    // Waits for both writes to reach the model: P's word becomes 512 and option 2's word becomes
    // 0. Only then does closing the port end the session with both changes confirmed.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Model().Word(0x30) == 512 && Model().Word(0x50) == 0 && AllRead(); }, 5000));
    window_->Ports().ClosePort();
    ASSERT_TRUE(ConnectDemo());

    HistoryWindow* history = OpenHistory();
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(SelectController(history, "12345 (demo)"));
    QTreeWidget* records = history->Records();
    ASSERT_TRUE(QTest::qWaitFor([&] { return records->topLevelItemCount() == 4; }));
    EXPECT_EQ(records->topLevelItem(0)->text(HistoryWindow::EntryColumn), "backup");
    EXPECT_EQ(records->topLevelItem(3)->text(HistoryWindow::EntryColumn), "backup");
    // Keyed by caption, because the order of the two changes between the backups is not fixed by
    // this test.
    std::map<QString, QStringList> changes;
    for (int i = 1; i <= 2; ++i) {
        const QTreeWidgetItem* item = records->topLevelItem(i);
        changes[item->text(HistoryWindow::EntryColumn)] = {
            item->text(HistoryWindow::BeforeColumn), item->text(HistoryWindow::AfterColumn),
            item->text(HistoryWindow::SourceColumn), item->text(HistoryWindow::OutcomeColumn)};
    }
    EXPECT_EQ(changes["Proportional gain (P)"],
              (QStringList{"100 %", "50 %", "typed", "confirmed"}));
    EXPECT_EQ(changes[QString::fromUtf8("Disable 'InPos' on 'Sensor-Tx-Error': on \u2192 off")],
              (QStringList{"on", "off", "check box", "confirmed"}));

    // The first backup, compared with the controller it was taken of: no question asked.
    QStringList asked;
    // The prompt declines, so if a question were asked no comparison would open; the empty list
    // shows none was asked for the connected controller's own backup.
    window_->History().SetOtherControllerPrompt([&](const QString& question) {
        asked << question;
        return false;
    });
    records->setCurrentItem(records->topLevelItem(3));
    history->CompareButton()->click();
    EXPECT_TRUE(asked.isEmpty());
    CompareWindow* compare = window_->History().Comparison();
    ASSERT_NE(compare, nullptr);
    // The first backup differs from the controller in exactly the two edited rows.
    ASSERT_EQ(compare->Current().differ, 2);
    compare->SelectNoneButton()->click();
    const auto p = std::find_if(compare->Current().lines.begin(), compare->Current().lines.end(),
                                [](const CompareLine& line) { return line.row == 4; });
    ASSERT_NE(p, compare->Current().lines.end());
    // Only P is ticked after clearing all ticks. The write restores 1024 while option 2 stays 0,
    // and the check of its word right after confirms that.
    compare->Item(p->number, p->box)->setCheckState(CompareWindow::TickColumn, Qt::Checked);
    compare->WriteButton()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Model().Word(0x30) == 1024 && AllRead(); }, 5000));
    EXPECT_EQ(Model().Word(0x50), 0);
    // Writing from the comparison journals a fifth record, with its own source text.
    ASSERT_TRUE(QTest::qWaitFor([&] { return records->topLevelItemCount() == 5; }));
    EXPECT_EQ(records->topLevelItem(0)->text(HistoryWindow::SourceColumn), "compare window");
    EXPECT_EQ(records->topLevelItem(0)->text(HistoryWindow::AfterColumn), "100 %");

    // Saved now and exported from a backup of the same values: the same bytes.
    window_->Ports().ClosePort();
    ASSERT_TRUE(ConnectDemo());
    // Reconnecting records one more backup, holding the same words the save below reads.
    ASSERT_TRUE(QTest::qWaitFor([&] { return records->topLevelItemCount() == 6; }));
    QTemporaryDir dir;
    const QString saved = dir.filePath("saved.txt");
    const QString exported = dir.filePath("exported.txt");
    // Returning a fixed path bypasses the file dialog for whichever dialog kind is asked.
    window_->SetFileNamePrompt([&](frmConfigurator::FileDialogKind) { return saved; });
    window_->Action("mnuSave")->trigger();
    // The newest record is the backup just taken, so saving and exporting must give identical
    // bytes.
    records->setCurrentItem(records->topLevelItem(0));
    history->SetFileNamePrompt([&] { return exported; });
    history->ExportButton()->click();
    QFile savedFile(saved);
    QFile exportedFile(exported);
    ASSERT_TRUE(savedFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(exportedFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(exportedFile.readAll(), savedFile.readAll());
}

TEST_F(History, ABackupOfAnotherControllerIsComparedOnlyWhenTheUserConfirms) {
    ASSERT_TRUE(ConnectDemo());
    Snapshot other = DemoWords({QStringLiteral("4711"), false});
    // Row 4 is the only word that differs from the connected demo controller, so the comparison
    // below finds one difference.
    other.words[4] = 512;  // P 50 %; the demo controller holds 100 %
    Store().RecordSnapshot(other);
    HistoryWindow* history = OpenOnlyBackupOf("4711");
    ASSERT_NE(history, nullptr);

    QStringList asked;
    bool confirm = false;
    window_->History().SetOtherControllerPrompt([&](const QString& question) {
        asked << question;
        return confirm;
    });
    history->CompareButton()->click();
    // Declining prevents the comparison; the question must name the backup's controller.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("4711")) << asked[0].toStdString();
    EXPECT_EQ(window_->History().Comparison(), nullptr);

    confirm = true;
    history->CompareButton()->click();
    CompareWindow* compare = window_->History().Comparison();
    ASSERT_NE(compare, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(compare));
    // The title may be elided in the middle on a small screen.
    EXPECT_TRUE(compare->windowTitle().startsWith("backup of "))
        << compare->windowTitle().toStdString();
    // Clicking again raises the comparison already open, so it is neither asked again nor
    // replaced, and the count stays at two.
    history->CompareButton()->click();  // the comparison open is shown, nothing asked again
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(window_->History().Comparison(), compare);
    ASSERT_EQ(compare->Current().differ, 1);
    compare->WriteButton()->click();
    // Writing the single difference puts the backup's 512 into the controller.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Model().Word(0x30) == 512 && AllRead(); }, 5000));
}

TEST_F(History, TheAnswerToTheQuestionHoldsOnlyForTheControllerItNamed) {
    ASSERT_TRUE(ConnectDemo());
    Snapshot other = DemoWords({QStringLiteral("4711"), false});
    other.words[4] = 512;
    Store().RecordSnapshot(other);
    HistoryWindow* history = OpenOnlyBackupOf("4711");
    ASSERT_NE(history, nullptr);

    // While the question about controller 12345 is open, another controller is connected.
    window_->History().SetOtherControllerPrompt([&](const QString& question) {
        // The question is about the controller connected when compare was clicked.
        EXPECT_TRUE(question.contains("12345 (demo)")) << question.toStdString();
        // Gives the model a new serial number, so reconnecting inside the prompt brings in a
        // controller with a different id.
        Model().SetWord(static_cast<quint16>(Rows()[kRowSerialNumber].Address), 999);
        window_->Ports().ClosePort();
        EXPECT_TRUE(ConnectDemo());
        EXPECT_EQ(window_->History().Recorder().Connected(),
                  (ControllerId{QStringLiteral("999"), true}));
        return true;
    });
    history->CompareButton()->click();
    // Although the answer is yes, it named 12345 while 999 is now connected, so no comparison may
    // remain.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_->History().Comparison() == nullptr; }));
}

TEST_F(History, AComparisonConfirmedForAControllerNotKnownEndsWithItsConnection) {
    struct Case {
        const char* what;
        QByteArray firmware;
        bool connectedWhenAsked;
    };
    // Per case, either nothing is connected when the question is asked, or the connected
    // controller has firmware that reports no serial number.
    const Case cases[] = {
        {"no controller connected", QByteArrayLiteral("07364118"), false},
        {"firmware without serial number", QByteArrayLiteral("07364112"), true},
    };
    Store().RecordSnapshot(
        Backup({QStringLiteral("4711"), false}, QDateTime::currentDateTimeUtc()));
    HistoryWindow* history = OpenOnlyBackupOf("4711");
    ASSERT_NE(history, nullptr);
    int asked = 0;
    window_->History().SetOtherControllerPrompt([&](const QString&) {
        ++asked;
        return true;
    });
    for (const Case& c : cases) {
        window_->Ports().ClosePort();
        // Replaces the demo model so each case connects with its own firmware.
        Model() = Qx57Model(c.firmware);
        if (c.connectedWhenAsked) {
            ASSERT_TRUE(ConnectDemo()) << c.what;
        }
        history->CompareButton()->click();
        // A confirmed comparison opens even though the controller it compares with is not yet
        // identified.
        ASSERT_NE(window_->History().Comparison(), nullptr) << c.what;
        if (!c.connectedWhenAsked) {
            // The first controller known after the question is the one it was about.
            ASSERT_TRUE(ConnectDemo()) << c.what;
            // Connecting after the question keeps the comparison, as this is the first controller
            // known since it opened.
            EXPECT_NE(window_->History().Comparison(), nullptr) << c.what;
        }
        // The port is closed and a controller connected that cannot be told from another one.
        window_->Ports().ClosePort();
        // A changed serial number after a closed port makes a different controller, which must end
        // the comparison.
        Model().SetWord(static_cast<quint16>(Rows()[kRowSerialNumber].Address), 999);
        ASSERT_TRUE(ConnectDemo()) << c.what;
        EXPECT_EQ(window_->History().Comparison(), nullptr) << c.what;
    }
    // One question per case: confirming in one case does not carry into the next.
    EXPECT_EQ(asked, 2);
}

namespace {

// A history file that cannot be written or is damaged, made before the window opens it.
enum class Damage { ReadOnly, Corrupt };

// gtest calls PrintTo to print a parameter value in test names and failure messages, instead of
// its raw bytes.
void PrintTo(Damage damage, std::ostream* os) {
    *os << (damage == Damage::ReadOnly ? "ReadOnly" : "Corrupt");
}

class BrokenHistory : public FreshHistory {
protected:
    // GetParam is static in gtest's WithParamInterface, so this base constructor can read the
    // damage before the test object is fully built.
    BrokenHistory() {
        const Damage damage = ::testing::WithParamInterface<Damage>::GetParam();
        const QDateTime monday = QDateTime::currentDateTimeUtc().addDays(-7);
        {
            // The scope closes the store before the file is made read-only or overwritten, leaving
            // one known backup of 4711 in a valid file first.
            HistoryStore store(path_);
            EXPECT_FALSE(store.Open());
            EXPECT_TRUE(store.RecordSnapshot(Backup(kKnown, monday)).ok());
        }
        if (damage == Damage::ReadOnly) {
            readOnly_ = std::make_unique<ReadOnlyFile>(path_);
        } else {
            QFile file(path_);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The 4096 'x' bytes replace the whole file; the test later expects the moved-aside
            // file to hold exactly these bytes.
            file.write(QByteArray(4096, 'x'));
        }
    }
    // Initialized before the constructor body runs, even though it is declared after it.
    const ControllerId kKnown{QStringLiteral("4711"), false};
    // Kept as a member so the read-only state lasts for the whole test.
    std::unique_ptr<ReadOnlyFile> readOnly_;
};

class BrokenHistoryWindow : public HistoryFixture<BrokenHistory>,
                            public ::testing::WithParamInterface<Damage> {
protected:
    // Return confirms the typed value, which is what sends it to the controller.
    void TypeAndEnter(int index, const char* text) {
        TypeInto(index, text);
        QTest::keyClick(Box(index), Qt::Key_Return);
    }
};

}  // namespace

TEST_P(BrokenHistoryWindow, TheControllerWorkGoesOnWithOneMessageThatSaysWhy) {
    const QString aside = path_ + ".damaged-" + QDate::currentDate().toString(Qt::ISODate);
    QFile::remove(aside);
    // The window reports the problem in a message dialog; the test reads the text and then
    // dismisses it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->MessageDialog() != nullptr; }));
    const QString message = window_->MessageDialog()->lblNachricht()->text();
    if (GetParam() == Damage::ReadOnly) {
        EXPECT_TRUE(
            message.startsWith("the controller history can only be read: nothing new is "
                               "recorded, because " +
                               path_ + " may not be written ("))
            << message.toStdString();
    } else {
        EXPECT_TRUE(message.startsWith("the controller history " + path_ +
                                       " was damaged (file is not a database"))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith("moved to " + aside + ", and a new history is started"))
            << message.toStdString();
        QFile moved(aside);
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
        EXPECT_EQ(moved.readAll(), QByteArray(4096, 'x'));
    }
    window_->MessageDialog()->btnOK()->click();
    // Waits for the window to be enabled again after the dialog closes, before the controller work
    // goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->isEnabled(); }));

    ASSERT_TRUE(ConnectDemo());
    window_->TabStrip()->setCurrentIndex(2);
    TypeAndEnter(4, "50");
    TypeAndEnter(11, "1");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Model().Word(0x30) == 512 && Model().Word(0x3E) == 73 && AllRead(); }, 5000));
    window_->Ports().ClosePort();
    ASSERT_TRUE(ConnectDemo());
    // A second connection must not repeat the message.
    EXPECT_EQ(window_->MessageDialog(), nullptr);  // told once

    HistoryWindow* history = OpenHistory();
    ASSERT_NE(history, nullptr);
    QLabel* notice = history->OffNotice();
    EXPECT_TRUE(notice->isVisible());
    // The notice is a line or two above the lists, not half the window.
    EXPECT_LT(notice->height(), history->height() / 4);
    QTreeWidget* controllers = history->Controllers();
    // Read-only: only the backup written before the damage is listed. Corrupt: only the demo
    // controller exists, with at least its connection backups and the typed changes.
    if (GetParam() == Damage::ReadOnly) {
        EXPECT_TRUE(notice->text().startsWith("history read-only: nothing new is recorded"))
            << notice->text().toStdString();
        // What the file holds is shown; the demo controller's connections are not kept.
        ASSERT_TRUE(QTest::qWaitFor([&] { return controllers->topLevelItemCount() == 1; }));
        EXPECT_EQ(controllers->topLevelItem(0)->text(HistoryWindow::SerialColumn), "4711");
        EXPECT_EQ(Backups(history, 1).size(), 1);
    } else {
        EXPECT_EQ(notice->text(), "a new history was started: the damaged one is now " + aside);
        // The new history keeps what happened since.
        ASSERT_TRUE(SelectController(history, "12345 (demo)"));
        EXPECT_EQ(controllers->topLevelItemCount(), 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return history->Records()->topLevelItemCount() >= 3; }));
        // Deletes the moved-aside copy, so later runs do not find it.
        QFile::remove(aside);
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, BrokenHistoryWindow,
                         ::testing::Values(Damage::ReadOnly, Damage::Corrupt),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             // Test names must be plain identifiers, so each damage gets a fixed
                             // word.
                             return info.param == Damage::ReadOnly ? "ReadOnly" : "Corrupt";
                         });
