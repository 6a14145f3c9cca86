/*
 * Tests how the window handles serial ports. It covers the communication menu built from the fake
 * serial_ port list, the search that greets each port and opens the one that answers, and the wait
 * for an unplugged demo link until it is replugged or the port is closed. The last test gives the
 * window virtual reply and port timers. Each Tick then moves the clock to the next reply deadline
 * and fires it, so greeting and recovery bytes are checked without real waiting. Menu entries are
 * QActions looked up by name, and tests emit the menu's aboutToShow to have the port entries
 * filled in.
 */
#include "sim/virtual_time.h"
#include "support/pseudo_terminal.h"
#include "support/sim_process.h"
#include "window_fixture.h"

#include <QDialog>
#include <QMenu>
#include <QStatusTipEvent>
#include <QTimer>

namespace {

// The close entry is the mnucom action numbered by Ports().CloseEntry(), so it follows the length
// of the port list.
QAction* CloseEntry(const frmConfigurator& window) {
    return window.Action(
        QStringLiteral("mnucom%1").arg(window.Ports().CloseEntry()).toLatin1().constData());
}

}  // namespace

TEST_F(Window, PortEntriesShowTheirDetailsAsTips) {
    // The port added under key "3" appears as mnucom2. Its text shortens the description, and its
    // tool tip lists every detail.
    serial_.infos.insert("3", {"/dev/ttyUSB0", "FT232R USB UART", "FTDI", "A50285BI"});
    emit window_->CommunicationMenu()->aboutToShow();
    QAction* entry = window_->Action("mnucom2");
    EXPECT_EQ(entry->text(), "ttyUSB0 - FT232R (3)");
    EXPECT_EQ(entry->toolTip(),
              "/dev/ttyUSB0\nFT232R USB UART\nmaker: FTDI\nUSB serial number: A50285BI");
    EXPECT_TRUE(window_->CommunicationMenu()->toolTipsVisible());

    // The status tip shows in the status caption while the pointer rests on the entry.
    QStatusTipEvent tip(entry->statusTip());
    // Sending the event straight to the window acts as the pointer resting on the entry; the empty
    // tip afterwards restores the normal caption.
    QApplication::sendEvent(window_.get(), &tip);
    EXPECT_EQ(window_->Label1()->text(),
              "/dev/ttyUSB0, FT232R USB UART, maker: FTDI, USB serial number: A50285BI");
    QStatusTipEvent away{QString()};
    QApplication::sendEvent(window_.get(), &away);
    EXPECT_EQ(window_->Label1()->text(), "no QX57 device connected");
}

TEST_F(Window, FindControllerOpensThePortWhereTheSimulatorAnswers) {
    PseudoTerminal silent;
    SimProcess sim;
    // One port stays silent, one has the simulator behind it and one path does not exist, so only
    // "3" answers the greeting and is opened.
    serial_.infos = {{"1", {silent.Path(), {}, {}, {}}},
                     {"3", {sim.Path(), {}, {}, {}}},
                     {"4", {"/dev/velto-missing", {}, {}, {}}}};
    QAction* find = window_->Action("mnuFind");
    EXPECT_EQ(find->shortcut(), QKeySequence("Ctrl+F"));
    EXPECT_EQ(find->text(), "find controller");
    find->trigger();
    // While searching, the caption, the visible progress bar and the disabled find action show
    // that the search runs.
    EXPECT_EQ(window_->Label1()->text(), "searching for the controller...");
    EXPECT_TRUE(window_->PrbConnect()->isVisible());
    EXPECT_FALSE(find->isEnabled());

    ASSERT_TRUE(QTest::qWaitFor([&] { return serial_.open; }, 5000));
    EXPECT_EQ(serial_.selected, "3");
    // The opened port received the greeting and nothing else.
    EXPECT_EQ(serial_.written, QByteArrayList{"AAAA"});
    EXPECT_TRUE(window_->Action("mnucom2")->isChecked());
    EXPECT_TRUE(CloseEntry(*window_)->isEnabled());
    EXPECT_FALSE(window_->PrbConnect()->isVisible());
    EXPECT_EQ(window_->MessageDialog(), nullptr);
}

TEST_F(Window, PulledOutDemoLinkIsAwaitedAndReopenedWhenPluggedBackIn) {
    ASSERT_TRUE(ConnectDemo());
    // The demo link is a SimLink; Unplug and Replug stand for the adapter being pulled out and
    // plugged back.
    auto& link = static_cast<SimLink&>(window_->Demo().Link());
    link.Unplug();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->MessageDialog() != nullptr; }));
    EXPECT_TRUE(
        window_->MessageDialog()->lblNachricht()->text().startsWith("port is not available"));
    // While waiting, the port counts as closed and the boxes are emptied. The close entry stays
    // enabled so the wait can be ended.
    EXPECT_FALSE(window_->Ports().IsOpen());
    EXPECT_TRUE(Box(4)->text().isEmpty());
    EXPECT_EQ(window_->Label1()->text(), "waiting for the port to return...");
    EXPECT_TRUE(CloseEntry(*window_)->isEnabled());
    QTest::mouseClick(window_->MessageDialog()->btnOK(), Qt::LeftButton);

    link.Replug();
    // Replug alone brings the port back; no menu action is needed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->Ports().IsOpen(); }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return AllRead(); }, 20000));
    EXPECT_EQ(window_->Label1()->text(), "device connected:");
    EXPECT_EQ(Box(4)->text(), "100");
    // Demo stays disabled while a port is open.
    EXPECT_FALSE(window_->Action("mnuDemo")->isEnabled());
}

TEST_F(Window, TheMessageOfAPulledOutPortClosesItselfWhenThePortComesBack) {
    ASSERT_TRUE(ConnectDemo());
    auto& link = static_cast<SimLink&>(window_->Demo().Link());
    link.Unplug();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->MessageDialog() != nullptr; }));
    // Replugged while the message still shows: it must close without OK and leave the window
    // enabled.
    link.Replug();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return window_->MessageDialog() == nullptr || !window_->MessageDialog()->isVisible();
        },
        20000));
    EXPECT_TRUE(window_->Model().Answering());
    EXPECT_TRUE(window_->isEnabled());
}

TEST_F(Window, ClosePortEndsTheWaitForAPulledOutPort) {
    ASSERT_TRUE(ConnectDemo());
    static_cast<SimLink&>(window_->Demo().Link()).Unplug();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->Ports().Waiting(); }));
    window_->MessageDialog()->close();
    // Closing during the wait ends it at once, without a replug, and returns the window to its
    // unconnected state.
    CloseEntry(*window_)->trigger();
    EXPECT_FALSE(window_->Ports().Waiting());
    EXPECT_EQ(window_->Label1()->text(), "no QX57 device connected");
    EXPECT_FALSE(CloseEntry(*window_)->isEnabled());
    EXPECT_TRUE(window_->Action("mnuDemo")->isEnabled());
}

// The adapter pulled out while a dialog of the window waits for the user (a file dialog, the
// report of a text that is no number): the message about it can be ended, and the dialog is
// usable again afterwards.
TEST_F(Window, PulledOutWhileAFileDialogIsOpenTheMessageCanBeEnded) {
    ASSERT_TRUE(ConnectDemo());
    bool messageEnded = false;
    bool dialogUsable = false;
    window_->SetFileNamePrompt([&](frmConfigurator::FileDialogKind) {
        // A nested modal dialog runs inside the prompt, so the unplug and its message arrive while
        // the window is blocked.
        QDialog dialog(window_.get());  // modal, as the file dialogs are
        QTimer::singleShot(0, &dialog, [&] {
            // The zero timer defers this until dialog.exec() is running.
            static_cast<SimLink&>(window_->Demo().Link()).Unplug();
            ASSERT_TRUE(QTest::qWaitFor([&] { return window_->MessageDialog() != nullptr; }));
            // Clicked through its window, so that a window blocked by the dialog gets nothing.
            frmMessagebox* message = window_->MessageDialog();
            QPushButton* ok = message->btnOK();
            // The click goes to the message's own window handle at the OK button's centre, which a
            // window blocked by the dialog would not receive.
            QTest::mouseClick(message->windowHandle(), Qt::LeftButton, {},
                              ok->mapTo(message, ok->rect().center()));
            messageEnded =
                window_->MessageDialog() == nullptr || !window_->MessageDialog()->isVisible();
            dialogUsable = dialog.isEnabled();
            dialog.reject();
        });
        dialog.exec();
        return QString();
    });
    // Enabled by hand so the trigger reaches the prompt.
    window_->Action("mnuSave")->setEnabled(true);
    window_->Action("mnuSave")->trigger();
    EXPECT_TRUE(messageEnded);
    EXPECT_TRUE(dialogUsable);
    EXPECT_TRUE(window_->isEnabled());
}

namespace {

// The window on timers of virtual time: a test moves time, and nothing waits.
class WindowOnVirtualTime : public Window {
protected:
    WindowOnVirtualTime() {
        // Both timers run on clock_, so only Tick moves the window's time.
        window_ = std::make_unique<frmConfigurator>(serial_, WindowTimers{&reply_, &port_});
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    // The window stops the timers as it closes: it goes before them.
    ~WindowOnVirtualTime() override {
        // The message is closed and the window reset here. window_ belongs to the Window base and
        // would otherwise be destroyed after reply_ and port_, the members of this class.
        if (window_->MessageDialog() != nullptr) {
            window_->MessageDialog()->close();
        }
        window_.reset();
    }

    void Tick() {
        // Moves the clock exactly to the reply timer's deadline and fires it once, so each Tick is
        // one timeout.
        clock_.AdvanceTo(reply_.Due());
        reply_.Fire();
    }

    VirtualClock clock_;
    VirtualTimer reply_{clock_};
    VirtualTimer port_{clock_};
};

}  // namespace

// A port whose controller does not answer: a second after the greeting the window says so and
// sends single recovery bytes, a tenth of a second apart, until the greeting is answered.
TEST_F(WindowOnVirtualTime, ASilentControllerIsGreetedAgainTickByTick) {
    emit window_->CommunicationMenu()->aboutToShow();
    window_->Action("mnucom1")->trigger();
    ASSERT_TRUE(serial_.open);
    EXPECT_EQ(serial_.written, QByteArrayList{"AAAA"});
    // The reply timer first waits one second after the greeting.
    EXPECT_EQ(reply_.Interval(), std::chrono::milliseconds(1000));

    Tick();
    EXPECT_EQ(clock_.Now(), 1000);
    // The first timeout sends one recovery byte and shows the progress bar, while the caption
    // still says no device.
    EXPECT_EQ(serial_.written.last(), "A");
    EXPECT_EQ(window_->Label1()->text(), "no QX57 device connected");
    EXPECT_TRUE(window_->PrbConnect()->isVisible());
    for (int tick = 0; tick < 3; ++tick) {
        Tick();
    }
    // After the first second, timeouts come 100 ms apart: three more ticks reach 1300 and leave
    // four single bytes after the greeting.
    EXPECT_EQ(clock_.Now(), 1300);
    EXPECT_EQ(serial_.written, (QByteArrayList{"AAAA", "A", "A", "A", "A"}));

    // Feeding the greeting back counts as the answer: the window writes its next request at once,
    // without a tick, and reports the device connected.
    serial_.Feed("AAAA");
    EXPECT_EQ(serial_.written.last(), "V..V");
    EXPECT_EQ(window_->Label1()->text(), "device connected:");
    EXPECT_FALSE(window_->PrbConnect()->isVisible());
    EXPECT_TRUE(window_->Model().Answering());
}
