/*
 * Tests the main window built by the shared fixture. They cover its locked start state, widget
 * placement on the design grid through twip conversions, the tab order, the message dialog's
 * sizing and wrapping, the about text and message catalogue, the port menu, and the demo
 * controller filling and clearing the fields. The fixture supplies a fake serial object whose port
 * names, open result, selected path and written bytes the tests set and read, along with helpers
 * for boxes, rows and the controller model. Most tests act through named menu actions and then
 * check widget state directly, waiting only where the demo controller or dialog deletion happens
 * later.
 */
#include "support/paint_counter.h"
#include "ui/messages.h"
#include "window_fixture.h"

#include <QMessageBox>

#include <QMenu>

namespace {
// Allowed pixel difference for positions computed through twip conversions, which can round either
// way.
constexpr int kTolerance = 1;
}

TEST_F(Window, StartsWithoutDeviceAndEverythingLocked) {
    EXPECT_EQ(window_->windowTitle(), "Velto Configurator");
    EXPECT_EQ(window_->TabStrip()->currentIndex(), 0);
    EXPECT_TRUE(window_->Frame("FrameSensor")->isVisible());
    EXPECT_FALSE(window_->Frame("FrameLibo")->isVisible());
    // Every parameter index is visited; indices without a box or address label are skipped by the
    // null checks.
    for (int i = 0; i < kParamCount; ++i) {
        if (QLineEdit* box = Box(i)) {
            EXPECT_TRUE(box->text().isEmpty()) << i;
            EXPECT_FALSE(box->isEnabled()) << i;
        }
        if (QLabel* address = W().HWA[i]) {
            EXPECT_FALSE(address->isVisible()) << i;
        }
    }
    // The version and serial number boxes and their captions stay hidden until a device fills
    // them.
    for (const int i : {kRowVersion, kRowSerialNumber}) {
        EXPECT_FALSE(Box(i)->isVisible());
        EXPECT_FALSE(W().ParameterLabel[i]->isVisible());
    }
    // Tab 3 holds the option and invert check boxes: only options 0 to 5 are shown, all eight
    // inverts are shown, and none is enabled without a device.
    window_->TabStrip()->setCurrentIndex(3);
    for (int n = 0; n < 8; ++n) {
        EXPECT_EQ(W().cbOption[n]->isVisible(), n <= 5) << n;
        EXPECT_FALSE(W().cbOption[n]->isEnabled()) << n;
        EXPECT_TRUE(W().cbInvert[n]->isVisible()) << n;
        EXPECT_FALSE(W().cbInvert[n]->isEnabled()) << n;
    }
    EXPECT_EQ(window_->Label1()->text(), "no QX57 device connected");
    EXPECT_FALSE(window_->PrbConnect()->isVisible());
    EXPECT_FALSE(window_->Action("mnuLoad")->isEnabled());
    EXPECT_FALSE(window_->Action("mnuSave")->isEnabled());
    EXPECT_TRUE(serial_.written.isEmpty());
}

TEST_F(Window, FieldsStandOnTheGrid) {
    const QWidget* caption = W().ParameterLabel[2];
    const QWidget* box = Box(2);
    const QWidget* unit = W().Einheit[2];
    EXPECT_EQ(caption->parentWidget(), window_->Frame("FrameSensor"));
    // Worked placement: the caption sits 2 grid steps across and 6 down; the box lies directly
    // under it and is 16 steps wide and 6 high; the unit sits at 20 steps with a 1.5-step drop;
    // the next row's caption is 48 steps down.
    EXPECT_NEAR(caption->x(), Px(GridSteps(2)), kTolerance);
    EXPECT_NEAR(caption->y(), TwipsToPixelsY(GridSteps(6)), kTolerance);
    EXPECT_EQ(box->x(), caption->x());
    EXPECT_EQ(box->y(), caption->y() + caption->height());
    EXPECT_NEAR(box->width(), Px(GridSteps(16)), kTolerance);
    EXPECT_NEAR(box->height(), TwipsToPixelsY(GridSteps(6)), kTolerance);
    EXPECT_NEAR(unit->x(), Px(GridSteps(20)), kTolerance);
    EXPECT_NEAR(unit->y(), box->y() + TwipsToPixelsY(GridSteps(1.5)), kTolerance);
    EXPECT_NEAR(W().ParameterLabel[3]->y(), TwipsToPixelsY(GridSteps(48)), kTolerance);
    // Boxes 12 and 22 lie beyond the right edge of the window.
    EXPECT_GT(Box(22)->x(), window_->width());
    EXPECT_GT(Box(12)->x(), window_->width());
}

TEST_F(Window, TabOrderFollowsThePlacement) {
    // Parameter indices in the focus order expected from their placement on screen, which differs
    // from index order.
    const int order[] = {2, 20, 13, 3, 18, 19, 23, 26, 25, 24, 27,
                         4, 5,  6,  7, 11, 21, 10, 8,  9,  1,  17};
    for (std::size_t k = 0; k + 1 < std::size(order); ++k) {
        // Focus also passes through widgets that are not parameter boxes, so the chain is followed
        // until the next parameter box before comparing.
        QWidget* next = Box(order[k])->nextInFocusChain();
        while (window_->Fields().Parameter.end() ==
               std::find(W().Parameter.begin(), W().Parameter.end(), next)) {
            next = next->nextInFocusChain();
        }
        EXPECT_EQ(next, Box(order[k + 1])) << "after box " << order[k];
    }
}

TEST_F(Window, FirstTabSwitchMovesTheAddressLabels) {
    // The first switch to tab 1 moves address label 26 so that its right edge ends two grid steps
    // inside FrameLibo, within 2 pixels.
    const int before = W().HWA[26]->x();
    window_->TabStrip()->setCurrentIndex(1);
    EXPECT_NE(W().HWA[26]->x(), before);
    EXPECT_NEAR(W().HWA[26]->x() + W().HWA[26]->width(),
                window_->Frame("FrameLibo")->width() - Px(GridSteps(2)), 2);
}

TEST_F(Window, MessageDialogShowsTheLastTextAndOneOkEnablesTheWindow) {
    // Two messages in a row: the dialog shows only the last text, and the main window stays
    // disabled while the dialog is open.
    window_->Nachricht("the value of Current Limit must be between 0 and 6");
    window_->Nachricht("port is not available");
    frmMessagebox* dialog = window_->MessageDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(window_->isEnabled());
    EXPECT_TRUE(dialog->isEnabled());
    EXPECT_EQ(dialog->lblNachricht()->text(), "port is not available");
    EXPECT_EQ(dialog->windowTitle(), "Velto Configurator");
    EXPECT_EQ(dialog->btnOK()->text(), "o.k.");
    // One OK click re-enables the window; the dialog goes away later, so its pointer is polled
    // until null.
    QTest::mouseClick(dialog->btnOK(), Qt::LeftButton);
    EXPECT_TRUE(window_->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_->MessageDialog() == nullptr; }));

    // Closing through the close box must re-enable the window just as OK does.
    window_->Nachricht("again");
    window_->MessageDialog()->close();  // the close box
    EXPECT_TRUE(window_->isEnabled());
}

TEST_F(Window, LongMessageWrapsAndTheDialogKeepsItsSize) {
    window_->Nachricht("short");
    frmMessagebox* dialog = window_->MessageDialog();
    const QSize size = dialog->size();
    const QPoint button = dialog->btnOK()->pos();
    // The one-line height is the baseline: the long message must wrap into a taller label while
    // the label stays 3120 twips wide and the dialog size and button position do not change.
    const int oneLine = dialog->lblNachricht()->height();
    window_->Nachricht(QString(
        "Selected port is used by an other application or does not exist: Select an other Port."));
    EXPECT_GT(dialog->lblNachricht()->height(), oneLine);
    EXPECT_EQ(dialog->lblNachricht()->width(), TwipsToPixelsX(3120));
    EXPECT_EQ(dialog->size(), size);
    EXPECT_EQ(dialog->btnOK()->pos(), button);
}

// A list (the refused lines of a file) widens the dialog so that no line is broken in two, such
// as a reason in brackets whose last word would stand alone on the next line.
TEST_F(Window, AListWidensTheDialogSoThatEachLineStandsWhole) {
    // Lines are separated by carriage returns alone, as the other multi-line messages are.
    const QString list = QStringLiteral(
        "nothing was taken from the file, 2 lines fail the check:\r"
        "line 3: Proportional gain (P): 99999 (must be between 0 and 1000)\r"
        "line 4: ignition height bypass time: 99 (must be between 0 and 25.4)");
    window_->Nachricht(list);
    const frmMessagebox* dialog = window_->MessageDialog();
    const QLabel* label = dialog->lblNachricht();
    // As high as with twice the room: no line is broken.
    EXPECT_EQ(label->heightForWidth(label->width()), label->heightForWidth(label->width() * 2))
        << label->width();
    // Wider than the 3615 twips the dialog keeps for a list that needs no more width, as the
    // twelve-line test checks.
    EXPECT_GT(dialog->width(), TwipsToPixelsX(3615));
    EXPECT_LE(dialog->btnOK()->geometry().right(), dialog->width());
    // The button stays where the design has it, a little right of the middle.
    EXPECT_NEAR(dialog->btnOK()->geometry().center().x(), dialog->width() / 2, 6);
    // Within the screen.
    EXPECT_LE(dialog->width(), dialog->screen()->availableGeometry().width());
}

// The report of a failure in the key handler has a short text and a long title; the title bar
// shows the title whole.
TEST_F(Window, TheKeyErrorReportIsWideEnoughForItsTitle) {
    const QString title = QStringLiteral("Error in SUB: Parameter_KeyPress");
    const std::unique_ptr<QMessageBox> box =
        KeyErrorBox(window_.get(), title, QStringLiteral("Error No.: 13: Type mismatch"));
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(title) + 100);
    EXPECT_EQ(box->windowTitle(), title);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
}

TEST_F(Window, ListTooLongForTheDialogPushesTheButtonDown) {
    // Twelve lines overflow the label's area, so the button moves below the label yet stays inside
    // the dialog, whose width stays at 3615 twips.
    window_->Nachricht(QString("line\r").repeated(12));
    const frmMessagebox* dialog = window_->MessageDialog();
    EXPECT_GT(dialog->btnOK()->y(), dialog->lblNachricht()->geometry().bottom());
    EXPECT_LE(dialog->btnOK()->geometry().bottom(), dialog->height());
    EXPECT_EQ(dialog->width(), TwipsToPixelsX(3615));
}

TEST_F(Window, AboutHasFourLines) {
    const QString about = AboutText();
    // Four lines joined by three carriage returns and no line feed; the about dialog's label shows
    // them with three line feeds.
    EXPECT_EQ(about.count('\r'), 3);
    EXPECT_EQ(about.count('\n'), 0);
    EXPECT_EQ(about.split('\r')[0], "Velto Configurator");
    EXPECT_EQ(about.split('\r')[1], "Version: " + ProgramVersion());
    // The version reads five digits, a dash, three digits, a comma and a two-two-four digit dotted
    // date.
    EXPECT_TRUE(QRegularExpression(R"(^\d{5}-\d{3}, \d\d\.\d\d\.\d{4}$)")
                    .match(ProgramVersion())
                    .hasMatch());
    window_->Action("mnuAbout")->trigger();
    ASSERT_NE(window_->MessageDialog(), nullptr);
    EXPECT_EQ(window_->MessageDialog()->lblNachricht()->text().count('\n'), 3);
}

TEST_F(Window, MessageCatalogue) {
    // Catalogue entries are looked up by number; entry 750 yields an empty string, and entry 905
    // splits into four carriage-return lines, the last starting with a space.
    EXPECT_EQ(Msg()[800], "Error in SUB: ");
    EXPECT_EQ(Msg()[803], "Invalid Value");
    EXPECT_EQ(Msg()[750], "");
    EXPECT_EQ(Msg()[905].split('\r').size(), 4);
    EXPECT_TRUE(Msg()[905].split('\r')[3].startsWith(' '));
}

TEST_F(Window, PortMenuListsTheFoundPorts) {
    auto entry = [&](int i) {
        return window_->Action(QStringLiteral("mnucom%1").arg(i).toLatin1().constData());
    };
    // The close-port entry follows the found ports: with three ports it is entry 4, and entries 5
    // to 9 are hidden.
    EXPECT_EQ(window_->Ports().CloseEntry(), 4);
    EXPECT_EQ(entry(1)->text(), "ttyS0 (1)");
    EXPECT_EQ(entry(3)->text(), "ttyUSB1 (4)");
    EXPECT_EQ(entry(4)->text(), "close port");
    EXPECT_FALSE(entry(4)->isEnabled());
    for (int i = 5; i <= 9; ++i) {
        EXPECT_FALSE(entry(i)->isVisible()) << i;
    }
    // An adapter plugged in later appears when the menu opens.
    serial_.names.insert("5", "ttyUSB2 (5)");
    // Emitting aboutToShow rebuilds the list from the fake names: the new port takes entry 4, and
    // close port moves to entry 5.
    emit window_->CommunicationMenu()->aboutToShow();
    EXPECT_EQ(window_->Ports().CloseEntry(), 5);
    EXPECT_EQ(entry(4)->text(), "ttyUSB2 (5)");
}

TEST_F(Window, PortThatDoesNotOpenIsReported) {
    // When opening fails, the port entry stays unchecked, the user is told, and nothing is
    // written.
    serial_.openSucceeds = false;
    window_->Action("mnucom2")->trigger();
    ASSERT_NE(window_->MessageDialog(), nullptr);
    EXPECT_EQ(window_->MessageDialog()->lblNachricht()->text(), "port is not available");
    EXPECT_FALSE(window_->Action("mnucom2")->isChecked());
    EXPECT_TRUE(serial_.written.isEmpty());
}

TEST_F(Window, OtherPortOpensTheTypedDevice) {
    // The path prompt is replaced so that no dialog blocks; the typed path is selected on the fake
    // port, and exactly one write follows.
    window_->SetDevicePathPrompt([] { return QStringLiteral("/dev/pts/9"); });
    window_->Action("mnuOtherPort")->trigger();
    EXPECT_EQ(serial_.selected, "/dev/pts/9");
    EXPECT_EQ(serial_.written, QByteArrayList{"AAAA"});
    // With three found ports, entry 4 is close port; it is enabled once a port is open, while the
    // demo entry is disabled.
    EXPECT_TRUE(window_->Action("mnucom4")->isEnabled());
    EXPECT_FALSE(window_->Action("mnuDemo")->isEnabled());

    // The menu marks the entry that opened the port, as it marks a listed port; "close port"
    // has no box to mark.
    const auto marked = [this](const char* name) {
        return window_->Action(name)->isCheckable() && window_->Action(name)->isChecked();
    };
    emit window_->CommunicationMenu()->aboutToShow();
    EXPECT_TRUE(marked("mnuOtherPort"));
    EXPECT_FALSE(window_->Action("mnuNetworkPort")->isCheckable());
    EXPECT_FALSE(window_->Action("mnuDemo")->isCheckable());
    EXPECT_FALSE(window_->Action("mnucom4")->isCheckable());
    EXPECT_TRUE(window_->Action("mnucom1")->isCheckable());

    window_->Action("mnucom4")->trigger();
    emit window_->CommunicationMenu()->aboutToShow();
    // Opening a listed port takes the mark and the check box away from the other-port entry.
    EXPECT_FALSE(window_->Action("mnuOtherPort")->isCheckable());
    // A port opened from its own entry afterwards marks that entry alone.
    window_->Action("mnucom2")->trigger();
    emit window_->CommunicationMenu()->aboutToShow();
    EXPECT_TRUE(marked("mnucom2"));
    EXPECT_FALSE(window_->Action("mnuOtherPort")->isCheckable());
}

TEST_F(Window, DemoControllerFillsTheFieldsAndClosePortClearsThem) {
    ASSERT_TRUE(ConnectDemo());
    EXPECT_EQ(window_->Label1()->text(), "device connected:");
    EXPECT_EQ(Box(kRowVersion)->text(), "07364-118");
    EXPECT_TRUE(Box(kRowVersion)->isVisible());
    // These values come from the demo controller; row 4 is editable while row 2 is read-only.
    EXPECT_EQ(Box(4)->text(), "100");
    EXPECT_EQ(Box(kRowSerialNumber)->text(), "12345");
    EXPECT_FALSE(Box(2)->text().isEmpty());
    EXPECT_TRUE(Editable(4));
    EXPECT_FALSE(Editable(2));
    EXPECT_TRUE(W().cbOption[2]->isChecked());

    EXPECT_TRUE(window_->Action("mnuSave")->isEnabled());

    // CloseEntry gives the number of the close-port action, so the action's object name is built
    // from it.
    window_
        ->Action(
            QStringLiteral("mnucom%1").arg(window_->Ports().CloseEntry()).toLatin1().constData())
        ->trigger();
    EXPECT_EQ(window_->Label1()->text(), "no QX57 device connected");
    for (int i = 0; i < kParamCount; ++i) {
        // The reserve row is left out of the emptiness and disabled checks.
        if (i != kRowReserve && Box(i) != nullptr) {
            EXPECT_TRUE(Box(i)->text().isEmpty()) << i;
            EXPECT_FALSE(Box(i)->isEnabled()) << i;
        }
    }
    EXPECT_FALSE(Box(kRowVersion)->isVisible());
    EXPECT_TRUE(window_->Action("mnuDemo")->isEnabled());
    EXPECT_FALSE(window_->Action("mnuSave")->isEnabled());
}

// The set distance changes several times a second; each new value paints its box, and neither
// the frame around it nor the frame's caption.
TEST_F(Window, ANewLiveValuePaintsItsBoxAlone) {
    ASSERT_TRUE(ConnectDemo());
    // A short wait lets the paints that follow connecting finish before counting starts.
    QTest::qWait(50);
    PaintCounter box;
    PaintCounter frame;
    Box(kRowSetDistance)->installEventFilter(&box);
    window_->Frame("FrameSensor")->installEventFilter(&frame);
    // Three box paints within five seconds show live updates reaching the box while the frame gets
    // none.
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.paints >= 3; }, 5000));
    EXPECT_EQ(frame.paints, 0);
}

// A value the controller refuses is named on the line under the status line and in its box's
// tool tip; once the controller takes it, both are gone.
TEST_F(Window, ARefusedValueIsNamedUntilTheControllerTakesIt) {
    ASSERT_TRUE(ConnectDemo());
    // A fresh FaultSettings with only refuseWrites set makes the demo controller refuse writes.
    FaultSettings refusing;
    refusing.refuseWrites = true;
    Model().SetFaults(refusing);
    TypeInto(4, "77");
    QTest::keyClick(Box(4), Qt::Key_Return);
    // The row's refusal count rises once the controller has refused the sent value.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Rows()[4].Refusals > 0; }, 3000));
    const auto* line = window_->findChild<QLabel*>(QStringLiteral("refusalLine"));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->text(), "1 change refused");
    EXPECT_TRUE(line->toolTip().startsWith(Rows()[4].Name)) << line->toolTip().toStdString();
    EXPECT_TRUE(Box(4)->toolTip().contains("it is sent again at each visit"));

    // Default fault settings let the resend be taken; the wait ends when the refusal count is zero
    // and all rows are read.
    Model().SetFaults(FaultSettings{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Rows()[4].Refusals == 0 && AllRead(); }, 3000));
    EXPECT_FALSE(line->isVisible());
    EXPECT_FALSE(Box(4)->toolTip().contains("it is sent again at each visit"));
    EXPECT_EQ(Box(4)->text(), "76.95");  // the word nearest to 77
}
