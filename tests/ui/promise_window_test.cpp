// What reaches the controller from the window, counted at the controller: a refused entry, a
// grouped number, a change meant for another controller, a save or load of a silent one.

#include "connected_window.h"
#include "ui/field_styles.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The word read as the controller's serial number. A different value there makes the model count
// as another controller.
constexpr quint16 kSerialAddress = 0x01F0;
// 2^60 is a silence end no test reaches; SilenceUntil(-1) is used to end a silence.
constexpr qint64 kForever = 1LL << 60;

}  // namespace

class Promise : public ConnectedWindow {
protected:
    // Empty when no dialog shows, so a test can compare against the exact message or against
    // nothing.
    QString Message() const { return DialogShown() ? Dialog()->lblNachricht()->text() : QString(); }
    void TypeAndEnter(int index, const char* text) {
        TypeInto(index, text);
        QTest::keyClick(Box(index), Qt::Key_Return);
    }
    bool Answering() const { return window_->Model().Answering(); }
    // Waits until the window has noticed the silence, not only the model.
    void Silence() {
        Model().SilenceUntil(kForever);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Answering(); }, 5000));
    }
    // As the box is painted: a box locked while the controller is silent in its disabled colours.
    bool Red(int index) const {
        // A box locked during a silence is painted from the disabled colour group, so the check
        // picks the group and the matching waiting look.
        const bool enabled = Box(index)->isEnabled();
        const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
        return Box(index)->palette().color(group, QPalette::Text) ==
               ColoursOf(enabled ? BoxLook::Waiting : BoxLook::WaitingLocked).text;
    }
    QTemporaryDir dir_;
};

TEST_F(Promise, ARefusedSecondEntryWritesNothingAndShowsWhatTheControllerHolds) {
    TypeAndEnter(4, "200");
    // 200 in row 4 is written as 2048.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Model().Word(kGainP) == 2048; }, 5000));
    Settle();
    // Still in the same box: an entry out of range, then one that is no number.
    for (const char* refused : {"2000", "-"}) {
        Box(4)->selectAll();
        QTest::keyClicks(Box(4), refused);
        QTest::keyClick(Box(4), Qt::Key_Return);
        EXPECT_EQ(Box(4)->text(), "200") << refused;
        // A dialog is pressed away only when one was shown.
        if (DialogShown()) {
            PressOk();
        }
        Settle();
    }
    EXPECT_EQ(WordsWrittenTo(Model(), kGainP), std::vector<quint16>{2048});
    EXPECT_EQ(Model().Word(kGainP), 2048);
}

TEST_F(Promise, AGroupSeparatorIsRefusedAndNamesTheDecimalSeparator) {
    // Each locale refuses its own group separator and names its decimal separator; box 4 keeps 100
    // and no word is written.
    for (const bool german : {false, true}) {
        const ScopedLocale locale(german ? ScopedLocale::German() : ScopedLocale::English());
        TypeAndEnter(4, german ? "1.5" : "1,5");
        EXPECT_EQ(Message(), german ? "the value of Proportional gain (P) must be written with "
                                      "\",\" as the decimal separator and without \".\""
                                    : "the value of Proportional gain (P) must be written with "
                                      "\".\" as the decimal separator and without \",\"");
        EXPECT_EQ(Box(4)->text(), "100");
        PressOk();
        Settle();
    }
    EXPECT_TRUE(WordsWrittenTo(Model(), kGainP).empty());
}

TEST_F(Promise, ChangesForOneControllerAreNotWrittenToAnother) {
    // Refused writes keep the change waiting, and Refusals counts the attempts.
    Model().Faults().refuseWrites = true;
    TypeAndEnter(4, "50");
    ASSERT_TRUE(QTest::qWaitFor([this] { return Rows()[4].Refusals > 0; }, 5000));
    const quint16 serial = Model().Word(kSerialAddress);
    Silence();
    // Another controller on the same line, which takes every write.
    Model().SetWord(kSerialAddress, serial + 1);
    Model().Faults().refuseWrites = false;
    Model().ClearWrites();
    Model().SilenceUntil(-1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return DialogShown(); }, 5000));
    EXPECT_EQ(Message(), QStringLiteral("1 change for controller %1 was not written to controller "
                                        "%2: Proportional gain (P)")
                             .arg(serial)
                             .arg(serial + 1));
    PressOk();
    Settle();
    // Nothing is written and the change is dropped: the box is back to 100 and out of its waiting
    // colour.
    EXPECT_TRUE(Model().Writes().empty());
    EXPECT_EQ(Box(4)->text(), "100");
    EXPECT_FALSE(Red(4));
}

TEST_F(Promise, TheSameControllerBackAfterASilenceGetsItsChanges) {
    Model().Faults().refuseWrites = true;
    TypeAndEnter(4, "50");
    ASSERT_TRUE(QTest::qWaitFor([this] { return Rows()[4].Refusals > 0; }, 5000));
    Silence();
    // A change that waits looks like one, answered or not.
    EXPECT_EQ(Box(4)->text(), "50");
    EXPECT_TRUE(Red(4));
    Model().Faults().refuseWrites = false;
    Model().SilenceUntil(-1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Model().Word(kGainP) == 512; }, 5000));
    EXPECT_FALSE(DialogShown());
}

TEST_F(Promise, ClosingThePortDropsLoadedChangesToo) {
    Model().Faults().refuseWrites = true;
    const QString path = dir_.filePath("set.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Two rows in the file's layout. Writes are refused, so both loaded changes are still waiting
    // when the port closes.
    file.write("Proportional gain (P):          50\r\nIntegral gain (I):              20\r\n");
    file.close();
    window_->SetFileNamePrompt([&path](frmConfigurator::FileDialogKind) { return path; });
    window_->Action("mnuLoad")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return Rows()[4].Refusals > 0; }, 5000));
    // Closing the port drops every unconfirmed row, loaded or typed, so reconnecting writes
    // nothing.
    window_->Ports().ClosePort();
    EXPECT_TRUE(UnconfirmedRows(Rows()).empty());
    Model().Faults().refuseWrites = false;
    Model().ClearWrites();
    ASSERT_TRUE(ConnectDemo());
    EXPECT_TRUE(Model().Writes().empty());
}

TEST_F(Promise, FileActionsFollowTheControllerAndASilenceDuringTheDialogSavesNothing) {
    const QStringList actions{"mnuLoad", "mnuSave", "mnuCompare"};
    // Offered at once, without the File menu ever opened.
    for (const QString& name : actions) {
        EXPECT_TRUE(window_->Action(name.toLatin1().constData())->isEnabled())
            << name.toStdString();
    }
    const QString path = dir_.filePath("good.txt");
    window_->SetFileNamePrompt([&path](frmConfigurator::FileDialogKind) { return path; });
    window_->Action("mnuSave")->trigger();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray good = saved.readAll();
    saved.close();
    ASSERT_TRUE(good.contains("Proportional gain (P):          100\r\n"));

    // The controller falls silent while the user picks the file.
    window_->SetFileNamePrompt([this, &path](frmConfigurator::FileDialogKind) {
        Silence();
        return path;
    });
    window_->Action("mnuSave")->trigger();
    EXPECT_TRUE(Message().startsWith("the parameter file could not be saved"));
    PressOk();
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The earlier good file is left byte for byte as it was.
    EXPECT_EQ(saved.readAll(), good);
    // Silent: nothing is offered, by menu or shortcut.
    for (const QString& name : actions) {
        EXPECT_FALSE(window_->Action(name.toLatin1().constData())->isEnabled())
            << name.toStdString();
    }
    // Ending the silence enables the actions again.
    Model().SilenceUntil(-1);
    EXPECT_TRUE(QTest::qWaitFor([this] { return window_->Action("mnuSave")->isEnabled(); }, 5000));
}

TEST_F(Promise, AFileWithAnyFailingLineIsNotTakenAtAll) {
    const QString path = dir_.filePath("mixed.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "Proportional gain (P): 50\r\nCurrent Limit: 99\r\nIntegral gain (I): x\r\n"
        "Proportional gian (P): 3\r\ninputs inverted: 131\r\n");
    file.close();
    window_->SetFileNamePrompt([&path](frmConfigurator::FileDialogKind) { return path; });
    window_->Action("mnuLoad")->trigger();
    EXPECT_EQ(Message(),
              "nothing was taken from the file, 4 lines fail the check:"
              "\nline 2: Current Limit: 99 (must be between 0 and 6)"
              "\nline 3: Integral gain (I): x (no number)"
              "\nline 4: Proportional gian (P): 3 (unknown key)"
              "\nline 5: inputs inverted: 131 (eight check boxes 0 or 1 expected)");
    PressOk();
    Settle();
    // Because other lines failed, even the valid gain of 50 is neither written nor left waiting.
    EXPECT_TRUE(Model().Writes().empty());
    EXPECT_TRUE(UnconfirmedRows(Rows()).empty());
}
