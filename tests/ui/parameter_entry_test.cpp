/*
 * Tests ParameterEntry, which judges what is typed into a parameter box, then either restores the
 * box or marks the row, and reports through an EntryView. The Entry tests drive it against a
 * FakeEntryView that records box texts, messages, key errors and beeps. The Window tests type into
 * the real window connected to the demo controller. Each Entry test calls in the order a box sees:
 * FocusGained records the text to fall back on, then Enter, FocusLeaving, Validate or FocusLost
 * judge the new text. In these tests WriteDone true means the row was left unmarked, and false
 * means a change now waits to be written.
 */
#include "ui/parameter_entry.h"
#include "ui/field_styles.h"
#include "ui/messages.h"
#include "window_fixture.h"

namespace {

// The arrays are indexed by row, so any row below kParamCount can be typed into without setup.
// messages collects range and format refusals, and errors collects key errors as "title | text".
struct FakeEntryView final : EntryView {
    QString BoxText(int i) const override { return text[i]; }
    void SetBoxText(int i, const QString& t) override { text[i] = t; }
    QString CaptionText(int i) const override { return caption[i]; }
    void Nachricht(const QString& t) override { messages.append(t); }
    void Beep() override { ++beeps; }
    void ReportKeyError(const QString& title, const QString& t) override {
        errors.append(title + " | " + t);
    }

    std::array<QString, kParamCount> text;
    std::array<QString, kParamCount> caption;
    QStringList messages;
    QStringList errors;
    int beeps = 0;
};

}  // namespace

class Entry : public ::testing::Test {
protected:
    // Captions come from the row names, so refusal messages name the row as the window would. The
    // controller is set answering because a left box is marked only while connected.
    Entry() {
        InitMessages();
        for (int i = 0; i < kParamCount; ++i) {
            view_.caption[i] = params_[i].Name;
        }
        controller_.SetAnswering(true);
    }
    // The user focuses box i showing shown, types typed and presses Enter.
    void TypeAndEnter(int i, const QString& shown, const QString& typed) {
        // The box must show the old text before FocusGained, since that is what a refusal restores
        // when nothing was read or waits; TypeAndEnter(4, "7", "5000") ends with "7".
        view_.text[i] = shown;
        entry_.FocusGained(i);
        view_.text[i] = typed;
        entry_.Enter(i);
    }
    // Members are built in declaration order, so controller_ comes first: params_ binds to its
    // Rows(), and entry_ takes controller_ and view_.
    ControllerModel controller_;
    const ParamTable& params_ = controller_.Rows();
    FakeEntryView view_;
    ParameterEntry entry_{controller_, view_};
};

TEST_F(Entry, KeyFilter) {
    // Digits, both separators and the minus sign pass in any locale; 8 and 13 are backspace and
    // Enter.
    for (const QChar k : QString("0123456789,-.")) {
        EXPECT_TRUE(ParameterEntry::KeyPasses(k)) << int(k.unicode());
    }
    EXPECT_TRUE(ParameterEntry::KeyPasses(QChar(8)));
    EXPECT_TRUE(ParameterEntry::KeyPasses(QChar(13)));
    // Letters, space, plus, the exponent letter, slash, tab and escape are all stopped.
    for (const QChar k : QString("aZ +e/\t\x1b")) {
        EXPECT_FALSE(ParameterEntry::KeyPasses(k)) << int(k.unicode());
    }
    // Delete (U+007F on X11), backspace and Ctrl+letter codes edit the box and are not judged.
    for (const QChar k : QString("\x7f\b\x01\x18\r")) {
        EXPECT_FALSE(ParameterEntry::IsTypedCharacter(k)) << int(k.unicode());
    }
    EXPECT_TRUE(ParameterEntry::IsTypedCharacter(QChar('a')));
}

TEST_F(Entry, FocusMovedByTheWindowSystemIsNoEntryAndNoExit) {
    view_.text[4] = "100";
    entry_.FocusGained(4);
    view_.text[4] = "5000";
    // A menu opened and closed: the focus comes back, the text to restore stays.
    entry_.FocusGained(4, ParameterEntry::FocusCause::WindowSystem);
    // The WindowSystem focus kept "100" as the text on focus, so the refused 5000 goes back to
    // 100.
    entry_.Enter(4);
    EXPECT_EQ(view_.text[4], "100");
    EXPECT_TRUE(params_[4].WriteDone);

    // A refused Tab: the next box is passed on the way back and is neither taken nor left.
    view_.text[4] = "5000";
    // True means refused, so the box keeps the focus; 5000 is out of range for row 4, and this
    // gives the second of the two messages counted at the end.
    EXPECT_TRUE(entry_.FocusLeaving(4));
    view_.text[5] = "20";
    entry_.FocusGained(5);
    // Box 5 is left unchanged at "20", so it passes and stays unmarked.
    EXPECT_FALSE(entry_.FocusLeaving(5));
    EXPECT_TRUE(params_[5].WriteDone);
    // This return is no new visit, so TextOnFocus(4) is still the 100 from the first FocusGained.
    entry_.FocusGained(4, ParameterEntry::FocusCause::WindowSystem);
    EXPECT_FALSE(entry_.RefusedBox());
    EXPECT_EQ(entry_.TextOnFocus(4), "100");
    EXPECT_EQ(view_.messages.size(), 2);
}

TEST_F(Entry, LimitsAreInclusiveInBothLocales) {
    struct Case {
        QLocale locale;
        int row;
        const char* typed;
        bool accepted;
    };
    // Each pair brackets a limit: row 17 takes 25,4 but not 25,41, row 7 takes -100 but not
    // -100.5, row 27 takes 1 and 100 but not 0, and row 10 takes 63.72 but not 63,73. So both ends
    // count as inside. The locale's group separator ("1.5" in German, "1,5" in English) is refused
    // rather than read as fifteen.
    const Case cases[] = {
        {ScopedLocale::German(), 17, "25,4", true},   {ScopedLocale::German(), 17, "25,41", false},
        {ScopedLocale::German(), 17, "1.5", false},  // grouped: no fifteen, no number
        {ScopedLocale::German(), 7, "-100", true},    {ScopedLocale::English(), 7, "-100.5", false},
        {ScopedLocale::English(), 17, "1,5", false},  {ScopedLocale::English(), 27, "1", true},
        {ScopedLocale::English(), 27, "0", false},    {ScopedLocale::English(), 27, "100", true},
        {ScopedLocale::English(), 10, "63.72", true}, {ScopedLocale::German(), 10, "63,73", false},
    };
    for (const Case& c : cases) {
        const ScopedLocale locale(c.locale);
        view_.messages.clear();
        // Row 17 recurs, accepted and then refused, so this must reset it: WriteDone checked below
        // depends on this case alone.
        controller_.NothingWaits(c.row);
        TypeAndEnter(c.row, "old", c.typed);
        SCOPED_TRACE(std::string(c.typed) + " in row " + std::to_string(c.row));
        // An accepted entry gives no message, keeps the typed text and marks the row (WriteDone
        // false). A refused one gives one message and restores "old".
        EXPECT_EQ(view_.messages.isEmpty(), c.accepted);
        EXPECT_EQ(view_.text[c.row], c.accepted ? QString(c.typed) : QString("old"));
        EXPECT_EQ(params_[c.row].WriteDone, !c.accepted);
    }
}

TEST_F(Entry, RangeMessageNamesTheCaptionAndTheLimitsInTheUsersLocale) {
    // Row 11's caption is Current Limit; 7 is refused against 0 and 6, with one message and one
    // beep.
    TypeAndEnter(11, "3", "7");
    ASSERT_EQ(view_.messages.size(), 1);
    EXPECT_EQ(view_.messages[0], "the value of Current Limit must be between 0 and 6");
    EXPECT_EQ(view_.beeps, 1);
    {
        const ScopedLocale german(ScopedLocale::German());
        // The German refusal writes the limit 25,4 with the decimal comma.
        TypeAndEnter(17, "1", "30");
        EXPECT_EQ(view_.messages.last(),
                  "the value of quick positioning delay must be between 0 and 25,4");
    }
}

TEST_F(Entry, EnterOnAnEmptyBoxIsRejectedAndMarksNothing) {
    // An empty text is refused with one message, the box stays empty, and no change source is set.
    TypeAndEnter(4, "", "");
    EXPECT_EQ(view_.messages.size(), 1);
    EXPECT_EQ(view_.text[4], "");
    EXPECT_TRUE(params_[4].WriteDone);
    EXPECT_EQ(params_[4].Source, ChangeSource::None);
}

// A refused entry marks nothing and gives the box back what is to be written or held: the
// change that waits, else the controller's word, else the text the box had when entered.
TEST_F(Entry, ARefusedEntryShowsWhatTheControllerHoldsOrWillBeWritten) {
    // Nothing read yet.
    TypeAndEnter(4, "7", "5000");
    EXPECT_EQ(view_.text[4], "7");
    // Read: 100 held. 200 accepted and waiting, then refused entries in the same visit.
    controller_.ValueRead(4, 1024);
    TypeAndEnter(4, "100", "200");
    EXPECT_EQ(view_.text[4], "200");
    // Enter is pressed again without a new FocusGained. Out-of-range, grouped and empty entries
    // each give back the waiting 200 and leave PendingText as it is.
    for (const char* refused : {"5000", "1,5", ""}) {
        view_.text[4] = refused;
        entry_.Enter(4);
        EXPECT_EQ(view_.text[4], "200") << refused;
        EXPECT_EQ(params_[4].PendingText, "200") << refused;
    }
    // Written and read back: the controller holds 200, and a refusal shows that.
    controller_.ConfirmChange(4);
    controller_.ValueRead(4, 2048);
    const quint32 changes = params_[4].ChangeCount;
    view_.text[4] = "2000";
    entry_.Enter(4);
    EXPECT_EQ(view_.text[4], "200");
    // A refusal neither counts a change nor sets a change source.
    EXPECT_EQ(params_[4].ChangeCount, changes);
    EXPECT_EQ(params_[4].Source, ChangeSource::None);
}

TEST_F(Entry, AGroupSeparatorIsRefusedWithTheLocalesDecimalSeparator) {
    const ScopedLocale english(ScopedLocale::English());
    // In English the comma is the group separator, so 1,5 is refused by a message naming "." as
    // the decimal separator; 1.5 afterwards is accepted and waits.
    TypeAndEnter(19, "1", "1,5");
    EXPECT_EQ(view_.messages.last(),
              "the value of ignition time must be written with \".\" as "
              "the decimal separator and without \",\"");
    EXPECT_EQ(view_.text[19], "1");
    EXPECT_TRUE(params_[19].WriteDone);
    TypeAndEnter(19, "1", "1.5");
    EXPECT_FALSE(params_[19].WriteDone);
    EXPECT_EQ(params_[19].PendingText, "1.5");
}

TEST_F(Entry, NoNumberIsReportedAndRestored) {
    // These are made only of allowed characters yet form no number, so each goes to ReportKeyError
    // with a fixed title and text, not to the message list.
    for (const char* typed : {"-", ".", "1-2"}) {
        view_.errors.clear();
        TypeAndEnter(4, "100", typed);
        ASSERT_EQ(view_.errors.size(), 1) << typed;
        EXPECT_EQ(view_.errors[0],
                  "Error in SUB: Parameter_KeyPress | Error No.: 13: Type mismatch");
        EXPECT_EQ(view_.text[4], "100");
        EXPECT_TRUE(params_[4].WriteDone);
        EXPECT_TRUE(view_.messages.isEmpty());
    }
    // Leaving the box instead: refused like a value out of range.
    view_.text[4] = "100";
    entry_.FocusGained(4);
    view_.text[4] = "-";
    // True is a refusal. Leaving a box that holds no number is reported as a plain message, like a
    // range refusal, not as a key error.
    EXPECT_TRUE(entry_.Validate(4));
    EXPECT_EQ(view_.text[4], "100");
    EXPECT_EQ(view_.messages.size(), 1);
}

TEST_F(Entry, LeavingABoxMarksTheRowOnlyWhileConnected) {
    view_.text[5] = "20";
    entry_.FocusGained(5);
    // The unchanged "20" passes (false means not refused).
    EXPECT_FALSE(entry_.Validate(5));
    controller_.SetAnswering(false);
    // While the controller is silent, FocusLost leaves the row unmarked; once it answers, the same
    // unchanged text marks the row.
    entry_.FocusLost(5);
    EXPECT_TRUE(params_[5].WriteDone);
    controller_.SetAnswering(true);
    entry_.FocusLost(5);
    EXPECT_FALSE(params_[5].WriteDone);
    EXPECT_EQ(view_.text[5], "20");  // not reformatted
}

// The real window against the demo controller, typed into as a technician would.
TEST_F(Window, TypedValueReachesTheControllerRedUntilReadBack) {
    ASSERT_TRUE(ConnectDemo());
    // Tab 2 holds the parameter boxes these window tests type into.
    window_->TabStrip()->setCurrentIndex(2);
    QLineEdit* box = Box(4);
    // The key filter drops the x, leaving 50.
    TypeInto(4, "5x0");  // the letter is dropped
    EXPECT_EQ(box->text(), "50");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(Rows()[4].WriteDone);
    // While the write is pending the box shows the waiting text colour, and it turns black once
    // the row is written and read back.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return box->palette().color(QPalette::Active, QPalette::Text) ==
                   ColoursOf(BoxLook::Waiting).text;
        },
        5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Rows()[4].WriteDone && Rows()[4].ReadDone; }, 5000));
    EXPECT_EQ(box->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    // Row 4 lives at 0x0030; 50 is 512 there, half the 1024 that shows as 100.
    EXPECT_EQ(Model().Word(0x0030), 512);
    EXPECT_EQ(box->text(), "50");
}

TEST_F(Window, GermanEntryWithTabReachesTheController) {
    const ScopedLocale german(ScopedLocale::German());
    ASSERT_TRUE(ConnectDemo());
    window_->TabStrip()->setCurrentIndex(2);
    QLineEdit* box = Box(17);
    TypeInto(17, "1,2");
    // Tab leaves the box and commits it like Enter; 1,2 arrives as 12 at 0x0048.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Model().Word(0x0048) == 12; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Rows()[17].ReadDone && Rows()[17].WriteDone; }, 5000));
    EXPECT_EQ(box->text(), "1,2");
}

TEST_F(Window, RejectedValueKeepsTheFocusAndShowsTheRange) {
    ASSERT_TRUE(ConnectDemo());
    window_->TabStrip()->setCurrentIndex(2);
    QLineEdit* box = Box(11);
    TypeInto(11, "7");
    QTest::keyClick(box, Qt::Key_Return);
    // A refusal in the real window opens the message dialog and disables the window until OK is
    // pressed.
    ASSERT_NE(window_->MessageDialog(), nullptr);
    EXPECT_EQ(window_->MessageDialog()->lblNachricht()->text(),
              "the value of Current Limit must be between 0 and 6");
    EXPECT_EQ(box->text(), "3");
    EXPECT_FALSE(window_->isEnabled());
    QTest::mouseClick(window_->MessageDialog()->btnOK(), Qt::LeftButton);
    EXPECT_TRUE(window_->isEnabled());
}

TEST_F(Window, NoNumberTypedIsReportedAndNeverWritten) {
    ASSERT_TRUE(ConnectDemo());
    window_->TabStrip()->setCurrentIndex(2);
    QLineEdit* box = Box(5);
    // Writes are cleared first, so the check at the end sees only what this entry caused.
    Model().ClearWrites();
    TypeInto(5, "-");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(keyErrors_.size(), 1);
    EXPECT_EQ(keyErrors_[0], "Error in SUB: Parameter_KeyPress | Error No.: 13: Type mismatch");
    // 20.02 is what row 5 showed before; the key error restores it.
    EXPECT_EQ(box->text(), "20.02");
    EXPECT_TRUE(QTest::qWaitFor([&] { return Rows()[5].WriteDone && Rows()[5].ReadDone; }, 5000));
    // The restored value is what the controller holds: nothing is written.
    EXPECT_TRUE(Model().Writes().empty());
}
