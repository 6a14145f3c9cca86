// The paths by which an unchecked value used to reach the controller, worked as a user would.

#include "connected_window.h"

#include "sim/sim_link.h"
#include "ui/field_styles.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
using EntryFaults = ConnectedWindow;

TEST_F(EntryFaults, EveryWayTheMessageEndsGivesTheWindowBack) {
    const std::function<void()> causes[] = {
        [this] { window_->Action("mnuAbout")->trigger(); },
        [this] {
            TypeInto(11, "7");
            QTest::keyClick(Box(11), Qt::Key_Return);
        },
        [this] { window_->Nachricht("port is not available"); },
    };
    const std::function<void(frmMessagebox*)> endings[] = {
        [](frmMessagebox* d) { QTest::keyClick(d, Qt::Key_Escape); },
        [](frmMessagebox* d) { QTest::mouseClick(d->btnOK(), Qt::LeftButton); },
        [](frmMessagebox* d) { d->close(); },
        [](frmMessagebox* d) { d->hide(); },
        [](frmMessagebox* d) { delete d; },
    };
    for (const auto& cause : causes) {
        for (const auto& end : endings) {
            cause();
            ASSERT_TRUE(DialogShown());
            EXPECT_FALSE(window_->isEnabled());
            end(Dialog());
            EXPECT_TRUE(QTest::qWaitFor([this] { return window_->isEnabled(); }));
        }
    }
    window_->Action("mnuAbout")->trigger();
    QTest::keyClick(Dialog(), Qt::Key_Escape);
    EXPECT_TRUE(window_->menuBar()->isEnabled());
}

TEST_F(EntryFaults, RejectedValueIsNotWrittenAfterAMenuOrAnotherWindow) {
    QWidget other;
    const std::function<void()> interruptions[] = {
        [this] {
            QMenu* file = window_->FileMenu();
            file->popup(window_->mapToGlobal(QPoint(10, 10)));
            ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
            QTest::keyClick(file, Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([file] { return !file->isVisible(); }));
        },
        [this, &other] {
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            window_->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        },
    };
    for (const auto& interrupt : interruptions) {
        TypeInto(4, "5000");
        interrupt();
        ASSERT_TRUE(Box(4)->hasFocus());
        QTest::keyClick(Box(4), Qt::Key_Return);
        EXPECT_EQ(Box(4)->text(), "100");
        PressOk();
        Settle();
        EXPECT_EQ(Model().Word(kGainP), 1024);
        for (const quint16 word : WordsWrittenTo(Model(), kGainP)) {
            EXPECT_EQ(word, 1024);
        }
    }
}

TEST_F(EntryFaults, RefusedTabGivesOneMessageAndLeavesTheNextBoxAlone) {
    TypeInto(4, "5000");
    QTest::keyClick(Box(4), Qt::Key_Tab);
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(Dialog()->lblNachricht()->text(),
              "the value of Proportional gain (P) must be between 0 and 1000");
    EXPECT_EQ(Box(4)->text(), "100");
    PressOk();
    // The focus is back in the refused box, and the box after it was never left.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Box(4)->hasFocus(); }));
    EXPECT_EQ(Rows()[5].Source, ChangeSource::None);
    EXPECT_TRUE(Rows()[5].WriteDone);
    // A second refusal restores the refused box's own text, not the next box's.
    Box(4)->selectAll();
    QTest::keyClicks(Box(4), "-3");
    QTest::keyClick(Box(4), Qt::Key_Return);
    EXPECT_EQ(Box(4)->text(), "100");
    PressOk();
    Settle();
    EXPECT_TRUE(WordsWrittenTo(Model(), 0x0032).empty());
}

TEST_F(EntryFaults, RejectedEnterGivesTheFocusBackAfterTheMessage) {
    TypeInto(4, "5000");
    QTest::keyClick(Box(4), Qt::Key_Return);
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(Dialog()->lblNachricht()->text(),
              "the value of Proportional gain (P) must be between 0 and 1000");
    PressOk();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Box(4)->hasFocus(); }));
    EXPECT_EQ(Box(4)->text(), "100");
    EXPECT_EQ(Rows()[5].Source, ChangeSource::None);
}

TEST_F(EntryFaults, AboutOverAnUnconfirmedValueWritesNothing) {
    TypeInto(4, "50");
    window_->Action("mnuAbout")->trigger();
    ASSERT_TRUE(DialogShown());
    QTest::keyClick(Dialog(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Box(4)->hasFocus(); }));
    Settle();
    EXPECT_TRUE(WordsWrittenTo(Model(), kGainP).empty());
    EXPECT_EQ(Box(4)->text(), "50");
    // Confirmed now, it goes out.
    QTest::keyClick(Box(4), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Model().Word(kGainP) == 512; }, 5000));
}

TEST_F(EntryFaults, DeleteAndOtherEditingKeysWork) {
    TypeInto(4, "123");
    Box(4)->setCursorPosition(0);
    QTest::keyClick(Box(4), Qt::Key_Delete);
    EXPECT_EQ(Box(4)->text(), "23");
    QTest::keyClick(Box(4), Qt::Key_End);
    QTest::keyClick(Box(4), Qt::Key_Backspace);
    EXPECT_EQ(Box(4)->text(), "2");
    QTest::keyClick(Box(4), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Box(4), "7a b");
    EXPECT_EQ(Box(4)->text(), "7");
}

TEST_F(EntryFaults, LoadWithAnyFailingLineTakesNothingAndListsEveryLine) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "Reserve:                        5\r\n"
        "set voltage:                    150\r\n"
        "Current Limit:                  99\r\n"
        "manual speed:                   fast\r\n"
        "nonsense:                       1\r\n"
        "Proportional gain (P):          50\r\n");
    file.close();
    window_->SetFileNamePrompt([&](frmConfigurator::FileDialogKind) { return path; });
    window_->Action("mnuLoad")->trigger();
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(Dialog()->lblNachricht()->text(),
              "nothing was taken from the file, 5 lines fail the check:\n"
              "line 1: Reserve: 5 (read only)\nline 2: set voltage: 150 (read only)\n"
              "line 3: Current Limit: 99 (must be between 0 and 6)\n"
              "line 4: manual speed: fast (no number)\nline 5: nonsense: 1 (unknown key)");
    PressOk();
    Settle();
    EXPECT_TRUE(Model().Writes().empty());
}

TEST_F(EntryFaults, ClosePortAfterASilenceKeepsNothingForTheNextController) {
    TypeInto(4, "50");
    Model().SilenceUntil(std::numeric_limits<qint64>::max());
    QTest::keyClick(Box(4), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window_->Model().Link().NoDevice; }, 5000));
    window_->Ports().ClosePort();
    EXPECT_TRUE(UnconfirmedRows(Rows()).empty());
    Model().SilenceUntil(0);
    ASSERT_TRUE(ConnectDemo());
    Settle();
    EXPECT_TRUE(WordsWrittenTo(Model(), kGainP).empty());
    EXPECT_EQ(Box(4)->text(), "100");
}

// The report of a text that is no number waits for the user. An adapter pulled out meanwhile
// takes the entry with it: nothing is restored, and nothing waits for the controller that
// answers next.
TEST_F(EntryFaults, AdapterPulledOutDuringTheKeyErrorReportLeavesNothingToWrite) {
    auto& link = static_cast<SimLink&>(window_->Demo().Link());
    window_->SetKeyErrorReporter([&](const QString&, const QString&) {
        link.Unplug();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window_->Ports().IsOpen(); }, 5000));
    });
    TypeInto(4, "1-2");
    QTest::keyClick(Box(4), Qt::Key_Return);
    EXPECT_TRUE(UnconfirmedRows(Rows()).empty());
    EXPECT_TRUE(Box(4)->text().isEmpty());
    PressOk();  // port is not available any more
    link.Replug();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window_->Ports().IsOpen(); }, 3000));
    Settle();
    EXPECT_TRUE(WordsWrittenTo(Model(), kGainP).empty());
}

TEST_F(EntryFaults, UnconfirmedValueStaysRedWhenTheFeatureSetIsApplied) {
    Model().Faults().refuseWrites = true;
    TypeInto(4, "50");
    QTest::keyClick(Box(4), Qt::Key_Return);
    const auto red = [this] {
        return Box(4)->palette().color(QPalette::Active, QPalette::Text) ==
               ColoursOf(BoxLook::Waiting).text;
    };
    ASSERT_TRUE(QTest::qWaitFor(red, 5000));
    window_->Model().ApplyFeatureSet();
    EXPECT_TRUE(red());
    Model().Faults().refuseWrites = false;
    Settle();
    EXPECT_FALSE(red());
}

// A value refused as its page is switched away cannot get the focus back; the next box the user
// types into restores its own text after a refusal, not the refused box's.
TEST_F(EntryFaults, RefusalOnAPageSwitchedAwayLeavesTheNextBoxItsOwnText) {
    TypeInto(5, "5000");  // Integral gain (I), showing 20.02
    QTabBar* tabs = window_->TabStrip();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    PressOk();
    // A click into the window brings it to the front first.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QLineEdit* box = Box(13);  // Loop Gain Cap., showing 100
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClicks(box, "9999");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->text(), "100");
    PressOk();
    Settle();
    // What it gives back is what the controller holds: nothing to write.
    EXPECT_TRUE(WordsWrittenTo(Model(), 0x0042).empty());
}

// The serial number of the service view is locked again whenever the cycle reads the options
// back. A box the program locks while the user types in it is not left by the user.
TEST_F(EntryFaults, BoxLockedWhileTheUserTypesInItConfirmsNothing) {
    QTest::mouseClick(window_->PicAR(), Qt::RightButton);
    ASSERT_TRUE(Editable(kRowSerialNumber));
    window_->TabStrip()->setCurrentIndex(3);
    QTest::mouseClick(W().cbOption[2], Qt::LeftButton);
    TypeInto(kRowSerialNumber, "4711");
    Settle();
    EXPECT_FALSE(Box(kRowSerialNumber)->hasFocus());
    EXPECT_TRUE(WordsWrittenTo(Model(), 0x01F0).empty());
    EXPECT_EQ(Model().Word(0x01F0), 12345);
}

// A refused value gives back the text its own box had when the user entered it, whatever
// dialog came before and however the user got to the box. At the wire: nothing is written.
class RestoredText : public EntryFaults {
protected:
    ScopedLocale german_{ScopedLocale::German()};
};

TEST_F(RestoredText, IsTheBoxOwnAfterAnyDialogAndAnyWayIn) {
    constexpr int kCurrentLimit = 11;
    constexpr int kGainD = 6;
    window_->SetKeyErrorReporter([this](const QString& title, const QString& text) {
        // The system's own report: modal, and the window loses and regains the focus.
        QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, window_.get());
        QTimer::singleShot(50, &box, &QMessageBox::accept);
        box.exec();
    });
    const std::pair<const char*, std::function<void()>> firstDialogs[] = {
        {"key error report",
         [this] {
             TypeInto(kCurrentLimit, "-,");
             QTest::keyClick(Box(kCurrentLimit), Qt::Key_Return);
             EXPECT_EQ(keyErrors_.size(), 0);
         }},
        {"range message",
         [this] {
             TypeInto(kCurrentLimit, "7");
             QTest::keyClick(Box(kCurrentLimit), Qt::Key_Return);
             PressOk();
         }},
    };
    QTabBar* tabs = window_->TabStrip();
    // After the system's report the window may not be active: a click into a box then both
    // brings the window back and moves the focus, in that order or the other.
    const auto activate = [this] {
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    };
    const std::pair<const char*, std::function<void()>> waysIn[] = {
        {"click",
         [this, activate] {
             QTest::mouseClick(Box(kGainD), Qt::LeftButton);
             activate();
         }},
        {"Tab",
         [this, activate] {
             activate();
             for (int n = 0; n < 30 && !Box(kGainD)->hasFocus(); ++n) {
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             }
         }},
        {"page switched",
         [this, tabs, activate] {
             activate();
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
             QTest::mouseClick(Box(kGainD), Qt::LeftButton);
         }},
    };
    const QString limitText = Box(kCurrentLimit)->text();
    const QString gainText = Box(kGainD)->text();
    ASSERT_EQ(limitText, "3");
    for (const auto& [dialog, before] : firstDialogs) {
        for (const auto& [way, goIn] : waysIn) {
            SCOPED_TRACE(std::string(dialog) + ", " + way);
            before();
            EXPECT_EQ(Box(kCurrentLimit)->text(), limitText);
            goIn();
            ASSERT_TRUE(QTest::qWaitFor([this] { return Box(kGainD)->hasFocus(); }));
            Box(kGainD)->selectAll();
            QTest::keyClicks(Box(kGainD), "1243,1");
            QTest::keyClick(Box(kGainD), Qt::Key_Return);
            EXPECT_EQ(Box(kGainD)->text(), gainText);
            PressOk();
            Settle();
            EXPECT_EQ(Model().Writes(), std::vector<WordWrite>{});
            EXPECT_TRUE(UnconfirmedRows(Rows()).empty());
        }
    }
}
