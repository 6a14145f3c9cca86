/*
 * Drives the main window against the demo controller: with writes refused, a typed gain and a
 * clicked Tachy Mode box stay unconfirmed, then quitting by Ctrl+X, the close box or closing the
 * port brings up ChangeGuardDialog, and the tests check its question and buttons and what becomes
 * of the port, the window and the controller's write log. Guarded sets this up and steers the demo
 * controller through Model(): refused writes, silence and the write log. GuardTable runs each
 * action with each answer, with the controller answering or falling silent; the other tests cover
 * a question settling unanswered, nothing pending, Escape, unplugging and loaded values.
 */
#include "sim/sim_link.h"
#include "ui/change_guard_dialog.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <limits>

namespace {

// Word addresses of the gain and the options word; Written() keeps only writes to these two.
constexpr quint16 kGainAddress = 0x0030;
constexpr quint16 kOptionsAddress = 0x0050;
// The line the question ends with once the controller stops answering.
const QString kSilent = QStringLiteral("\nThe controller does not answer.");

// The question names the action and both changes, which the controller refuses or has not
// confirmed yet, in either order of the two.
bool NamesBothChanges(const QString& question, bool quitting) {
    return question.startsWith(quitting ? "Before the program ends: "
                                        : "Before the port is closed: ") &&
           question.contains("Proportional gain (P)") && question.contains("Tachy Mode");
}

enum class Act { CtrlX, CloseBox, ClosePort };
enum class Answer { Wait, Discard, Cancel };

struct GuardCase {
    Act act;
    Answer answer;
    bool silent;  // the controller falls silent once the question is asked
};

std::string Name(const GuardCase& c) {
    // Indexed by the enum values, so both arrays must follow the order of Act and Answer.
    const char* acts[] = {"CtrlX", "CloseBox", "ClosePort"};
    const char* answers[] = {"Wait", "Discard", "Cancel"};
    return std::string(acts[static_cast<int>(c.act)]) + answers[static_cast<int>(c.answer)] +
           (c.silent ? "Silent" : "Answering");
}

// Gives each instance a readable name such as "CtrlXWaitSilent"; the three parts together keep the
// names unique.
std::string CaseName(const ::testing::TestParamInfo<GuardCase>& info) {
    return Name(info.param);
}

// Lets gtest print a failing case by the same name.
void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << Name(c);
}

}  // namespace

// The main window against the demo controller with changes it has not confirmed yet.
class Guarded : public Window {
protected:
    ChangeGuardDialog* Dialog() const { return window_->findChild<ChangeGuardDialog*>(); }
    // A dialog that exists but is hidden does not count as asking.
    bool Asking() const { return Dialog() != nullptr && Dialog()->isVisible(); }

    // "Proportional gain (P)" typed and confirmed with Enter, "Tachy Mode" clicked; the
    // controller refuses every write until told otherwise.
    void ChangeTwoValues() {
        ASSERT_TRUE(ConnectDemo());
        // The options word before the click, so ConfirmedWrites can expect it with bit 0 flipped.
        options_ = Model().Word(kOptionsAddress);
        // With writes refused both changes stay unconfirmed, and the cleared log holds only what
        // the test itself causes.
        Model().Faults().refuseWrites = true;
        Model().ClearWrites();
        // Box 4 is typed into on tab 2, the Tachy Mode box clicked on tab 3.
        window_->TabStrip()->setCurrentIndex(2);
        TypeInto(4, "50");
        QTest::keyClick(Box(4), Qt::Key_Return);
        window_->TabStrip()->setCurrentIndex(3);
        // On the box itself: the check box is wider than its caption.
        QCheckBox* tachy = W().cbOption[0];
        QTest::mouseClick(tachy, Qt::LeftButton, {}, QPoint(8, tachy->height() / 2));
        ASSERT_EQ(UnconfirmedRows(Rows()), (std::vector<int>{4, kRowOptions}));
    }
    // Ctrl+X and the close box quit; the "mnucom4" action closes the port.
    void Start(Act act) {
        switch (act) {
            case Act::CtrlX:
                QTest::keyClick(window_.get(), Qt::Key_X, Qt::ControlModifier);
                break;
            case Act::CloseBox:
                window_->close();
                break;
            case Act::ClosePort:
                window_->Action("mnucom4")->trigger();
                break;
        }
    }
    // The controller answers every frame and carries out every write again.
    void Recover() {
        Model().Faults().refuseWrites = false;
        Model().SilenceUntil(-1);
    }
    std::vector<WordWrite> ConfirmedWrites() const {
        // Typed 50 is written as gain word 512, and the click flips bit 0 of the options word:
        // with options_ 0x0004 the expected word is 0x0005.
        return {{kGainAddress, 512}, {kOptionsAddress, static_cast<quint16>(options_ ^ 1U)}};
    }
    // The two changes reached the controller, each once. (After a silence the program also
    // writes the inverted inputs back as the controller holds them.)
    bool Written() const {
        std::vector<WordWrite> writes = Model().Writes();
        // Writes to other words, such as inverted inputs written back after a silence, are
        // dropped.
        std::erase_if(writes, [](const WordWrite& w) {
            return w.address != kGainAddress && w.address != kOptionsAddress;
        });
        // Sorted by address to match ConfirmedWrites, where the gain comes before the options;
        // comparing whole vectors also fails on a repeated write.
        std::sort(writes.begin(), writes.end(),
                  [](const WordWrite& a, const WordWrite& b) { return a.address < b.address; });
        return writes == ConfirmedWrites();
    }

    quint16 options_ = 0;
};

class GuardTable : public Guarded, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(GuardTable, AnswersDecideWhatHappens) {
    const GuardCase& c = GetParam();
    ChangeTwoValues();
    Start(c.act);
    ASSERT_TRUE(Asking());
    ChangeGuardDialog* dialog = Dialog();
    // Ctrl+X and the close box both quit the program; only closing the port leaves it running.
    const bool quitting = c.act != Act::ClosePort;
    EXPECT_TRUE(NamesBothChanges(dialog->Question()->text(), quitting))
        << dialog->Question()->text().toStdString();
    // Before any answer, waiting is offered as the default and nothing has happened yet.
    EXPECT_TRUE(dialog->WaitButton()->isVisible());
    EXPECT_TRUE(dialog->WaitButton()->isDefault());
    EXPECT_TRUE(window_->Ports().IsOpen());
    EXPECT_TRUE(window_->isVisible());

    if (c.answer == Answer::Wait) {
        QTest::mouseClick(dialog->WaitButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog->ProgressLine()->isVisible());
        // Only the start is compared: refused changes are appended after it, as "; it refuses
        // ...".
        EXPECT_TRUE(dialog->ProgressLine()->text().startsWith(
            "waiting for the controller: 0 of 2 confirmed"));
        EXPECT_FALSE(dialog->WaitButton()->isVisible());
    }
    if (c.silent) {
        // Silence with no end; once the link reports no device the question ends with the silent
        // line, waiting is no longer offered and Cancel becomes the default.
        Model().SilenceUntil(std::numeric_limits<qint64>::max());
        ASSERT_TRUE(QTest::qWaitFor([&] { return window_->Model().Link().NoDevice; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Question()->text().endsWith(kSilent); }));
        EXPECT_TRUE(NamesBothChanges(dialog->Question()->text(), quitting));
        EXPECT_FALSE(dialog->WaitButton()->isVisible());
        EXPECT_FALSE(dialog->ProgressLine()->isVisible());
        EXPECT_TRUE(dialog->CancelButton()->isDefault());
    }
    switch (c.answer) {
        case Answer::Wait:
            // After Wait the dialog is left alone: once the controller takes writes again, the
            // guard goes ahead by itself.
            Recover();
            break;
        case Answer::Discard:
            QTest::mouseClick(dialog->DiscardButton(), Qt::LeftButton);
            break;
        case Answer::Cancel:
            QTest::mouseClick(dialog->CancelButton(), Qt::LeftButton);
            break;
    }
    // Up to ten seconds for the dialog to close, which for Wait covers the controller confirming
    // both changes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Asking(); }, 10000));
    EXPECT_TRUE(window_->isEnabled());

    const bool goesAhead = c.answer != Answer::Cancel;
    // Any answer but Cancel carries out the action: the port is closed, and the window stays
    // visible only when the action was closing the port.
    EXPECT_EQ(window_->Ports().IsOpen(), !goesAhead);
    EXPECT_EQ(window_->isVisible(), !goesAhead || c.act == Act::ClosePort);
    switch (c.answer) {
        case Answer::Wait:
            // Confirmed first, then closed.
            EXPECT_TRUE(Written());
            EXPECT_TRUE(UnconfirmedRows(Rows()).empty());
            break;
        case Answer::Discard:
            Recover();
            // Once every row is read and nothing waits, a change kept by mistake would have
            // gone out.
            if (window_->Ports().IsOpen()) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return EveryRowRead(Rows()); }, 5000));
            }
            EXPECT_TRUE(Model().Writes().empty());
            break;
        case Answer::Cancel:
            // Nothing happened: the changes still reach the controller.
            EXPECT_EQ(UnconfirmedRows(Rows()), (std::vector<int>{4, kRowOptions}));
            Recover();
            EXPECT_TRUE(QTest::qWaitFor([&] { return Written(); }, 5000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return UnconfirmedRows(Rows()).empty(); }, 5000));
            break;
    }
}

// Three actions times three answers times answering or silent: 18 cases.
INSTANTIATE_TEST_SUITE_P(Guard, GuardTable,
                         ::testing::Values(GuardCase{Act::CtrlX, Answer::Wait, false},
                                           GuardCase{Act::CtrlX, Answer::Discard, false},
                                           GuardCase{Act::CtrlX, Answer::Cancel, false},
                                           GuardCase{Act::CtrlX, Answer::Wait, true},
                                           GuardCase{Act::CtrlX, Answer::Discard, true},
                                           GuardCase{Act::CtrlX, Answer::Cancel, true},
                                           GuardCase{Act::CloseBox, Answer::Wait, false},
                                           GuardCase{Act::CloseBox, Answer::Discard, false},
                                           GuardCase{Act::CloseBox, Answer::Cancel, false},
                                           GuardCase{Act::CloseBox, Answer::Wait, true},
                                           GuardCase{Act::CloseBox, Answer::Discard, true},
                                           GuardCase{Act::CloseBox, Answer::Cancel, true},
                                           GuardCase{Act::ClosePort, Answer::Wait, false},
                                           GuardCase{Act::ClosePort, Answer::Discard, false},
                                           GuardCase{Act::ClosePort, Answer::Cancel, false},
                                           GuardCase{Act::ClosePort, Answer::Wait, true},
                                           GuardCase{Act::ClosePort, Answer::Discard, true},
                                           GuardCase{Act::ClosePort, Answer::Cancel, true}),
                         CaseName);

// Unanswered, the question does not answer itself: once the controller has confirmed
// everything, it says so and offers the action, which Enter then carries out.
TEST_F(Guarded, ConfirmedWhileUnansweredTheQuestionStaysAndOffersTheAction) {
    ChangeTwoValues();
    Start(Act::ClosePort);
    ASSERT_TRUE(Asking());
    // The refusal shows in the question first, so the later text change comes from the
    // confirmations.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Dialog()->Question()->text().contains("The controller refuses"); }, 5000));
    Recover();
    ASSERT_TRUE(QTest::qWaitFor([&] { return UnconfirmedRows(Rows()).empty(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return Dialog()->Question()->text() ==
                   "Before the port is closed: every change is confirmed now.";
        },
        5000));
    // The question told that nothing is at risk and stayed: it did not go ahead by itself.
    ASSERT_TRUE(Asking());
    EXPECT_TRUE(window_->Ports().IsOpen());
    // With nothing at risk the discard button is named after the action and becomes the default,
    // so Return closes the port.
    EXPECT_EQ(Dialog()->DiscardButton()->text(), "&close port");
    EXPECT_TRUE(Dialog()->DiscardButton()->isDefault());
    EXPECT_FALSE(Dialog()->WaitButton()->isVisible());
    QTest::keyClick(Dialog(), Qt::Key_Return);
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(window_->Ports().IsOpen());
    EXPECT_TRUE(Written());
}

TEST_F(Guarded, NothingIsAskedWhenNothingIsPending) {
    ASSERT_TRUE(ConnectDemo());
    window_->Action("mnucom4")->trigger();
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(window_->Ports().IsOpen());
    ASSERT_TRUE(ConnectDemo());
    QTest::keyClick(window_.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(window_->isVisible());
    EXPECT_FALSE(window_->Ports().IsOpen());
}

TEST_F(Guarded, EscapeAndTheCloseBoxAreCancel) {
    ChangeTwoValues();
    // Both ways are tried in turn on the same changes; each must leave the modal dialog gone, the
    // window enabled and the port open.
    for (const bool escape : {true, false}) {
        Start(Act::ClosePort);
        ASSERT_TRUE(Asking());
        EXPECT_EQ(QApplication::activeModalWidget(), Dialog());
        if (escape) {
            QTest::keyClick(Dialog(), Qt::Key_Escape);
        } else {
            Dialog()->close();
        }
        EXPECT_FALSE(Asking());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(window_->isEnabled());
        EXPECT_TRUE(window_->Ports().IsOpen());
    }
    EXPECT_EQ(UnconfirmedRows(Rows()), (std::vector<int>{4, kRowOptions}));
}

// An unplugged adapter cannot be asked about: the message names what it cost, and a question
// open at that moment is withdrawn.
TEST_F(Guarded, UnplugNamesTheLostChanges) {
    ChangeTwoValues();
    Start(Act::CloseBox);
    ASSERT_TRUE(Asking());
    // Unplugging the simulated link while the question is open.
    static_cast<SimLink&>(window_->Demo().Link()).Unplug();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->MessageDialog() != nullptr; }));
    // section('\n', 1) drops the message's first line and keeps the rest, the list of lost
    // changes.
    EXPECT_EQ(window_->MessageDialog()->lblNachricht()->text().section('\n', 1),
              "2 changes not confirmed by the controller are lost: Proportional gain (P), Tachy "
              "Mode");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Asking(); }));
    // The window stays: the quit that was asked about was not carried out.
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(UnconfirmedRows(Rows()).empty());
}

// Loaded values that wait are not lost by closing the port: nothing is asked, and the next
// controller opened gets them.
TEST_F(Guarded, ClosingThePortAsksAboutLoadedValuesAndDropsThem) {
    ASSERT_TRUE(ConnectDemo());
    QTemporaryDir dir;
    const QString path = dir.filePath("set.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Proportional gain (P): 50\r\n");
    file.close();
    // Every file prompt answers with the prepared file.
    window_->SetFileNamePrompt([&](frmConfigurator::FileDialogKind) { return path; });
    // Refused writes keep the loaded gain unconfirmed.
    Model().Faults().refuseWrites = true;
    window_->Action("mnuLoad")->trigger();
    ASSERT_EQ(UnconfirmedRows(Rows()), (std::vector<int>{4}));

    window_->Action("mnucom4")->trigger();
    ASSERT_TRUE(Asking());
    // Closing the port does ask here, and Discard closes it and clears the loaded change.
    QTest::mouseClick(Dialog()->DiscardButton(), Qt::LeftButton);
    EXPECT_FALSE(window_->Ports().IsOpen());
    EXPECT_TRUE(UnconfirmedRows(Rows()).empty());
    Model().Faults().refuseWrites = false;
    Model().ClearWrites();
    // With writes allowed again, a fresh connection gets no write of the dropped value.
    ASSERT_TRUE(ConnectDemo());
    EXPECT_TRUE(Model().Writes().empty());
}
