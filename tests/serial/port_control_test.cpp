/*
 * Tests PortControl against a scripted port, a fake menu, a fake view and virtual timers, so time
 * passes only when a test fires a timer. A scan fills the port menu and appends a "close port"
 * entry. Clicking an entry opens its port, sets the line options and writes the greeting. A lost
 * adapter starts a wait that retries it on each port-timer tick, matching by serial number or
 * path. Find opens one probe per listed port from the factory and keeps whichever answers.
 * Reconnect builds on Ports and starts each test with entry 2 open and its adapter unplugged.
 */
#include "serial/port_control.h"
#include "protocol/protocol_constants.h"
#include "sim/virtual_time.h"
#include "support/fake_menu.h"
#include "support/fake_view.h"
#include "support/script_port.h"

#include <gtest/gtest.h>

class Ports : public ::testing::Test {
protected:
    Ports() {
        // The keys are port numbers and the values menu captions; the gap at "2" keeps entry
        // indexes apart from port numbers, so entry 2 opens port "3".
        port_.names = {{"1", "ttyS0 (1)"}, {"3", "ttyUSB0 - FT232R (3)"}, {"4", "ttyUSB1 (4)"}};
        // Each info is path, description, maker and serial number. Only port "3" has all four,
        // which the tooltip test reads and the reconnect tests match on (A50285BI).
        port_.infos = {{"1", {"/dev/ttyS0", {}, {}, {}}},
                       {"3", {"/dev/ttyUSB0", "FT232R USB UART", "FTDI", "A50285BI"}},
                       {"4", {"/dev/ttyUSB1", {}, {}, {}}}};
    }
    // Fires the port timer n times, as n periods pass.
    void PortTicks(int n) {
        // Each Fire stands for one period; EndsAfterThirtySeconds expects the wait to end on the
        // 60th tick.
        for (int i = 0; i < n; ++i) {
            portTimer_.Fire();
        }
    }
    // Menu entries are numbered from 1, so 0 means no entry has that caption.
    int EntryOf(const char* caption) const {
        for (int i = 1; i <= PortMenu::kEntries; ++i) {
            if (menu_.entries[i].caption == caption) {
                return i;
            }
        }
        return 0;
    }

    // The references below point into controller_, so it has to be declared, and so constructed,
    // before them.
    ControllerModel controller_;
    const ParamTable& params_ = controller_.Rows();
    LinkState& state_ = controller_.Link();
    FakeView view_;
    VirtualClock clock_;
    VirtualTimer timer_{clock_};
    // timer_ runs while a port is open, while portTimer_ paces the reconnect wait and the find
    // search.
    VirtualTimer portTimer_{clock_};
    ScriptPort port_;
    FakeMenu menu_;
    QStringList messages_;
    std::vector<ScriptPort*> probes_;  // owned by the search
    // Declared last so that every collaborator it holds a reference to already exists when it is
    // built.
    PortControl control_{controller_,
                         port_,
                         timer_,
                         view_,
                         menu_,
                         [this](const QString& m) { messages_.append(m); },
                         portTimer_,
                         [this] {
                             // The pointer is kept before ownership passes to the control, so a
                             // test can feed a probe an answer or read what was written to it.
                             auto probe = std::make_unique<ScriptPort>();
                             probes_.push_back(probe.get());
                             return probe;
                         }};
};

TEST_F(Ports, ScanListsTheFoundPortsThenClosePort) {
    control_.ScanPorts();
    // With three ports listed, "close port" takes entry 4; the later entries stay hidden.
    EXPECT_EQ(control_.CloseEntry(), 4);
    EXPECT_EQ(menu_.entries[1].caption, "ttyS0 (1)");
    EXPECT_EQ(menu_.entries[2].caption, "ttyUSB0 - FT232R (3)");
    EXPECT_EQ(menu_.entries[3].caption, "ttyUSB1 (4)");
    EXPECT_EQ(menu_.entries[4].caption, "close port");
    EXPECT_FALSE(menu_.entries[4].enabled);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_TRUE(menu_.entries[i].visible) << i;
    }
    for (int i = 5; i <= 9; ++i) {
        EXPECT_FALSE(menu_.entries[i].visible) << i;
    }

    // An adapter pulled out before the next scan leaves no stale entry behind.
    port_.names.remove("4");
    control_.ScanPorts();
    // With port "4" gone, "close port" moves up to entry 3 and entry 4 is hidden again.
    EXPECT_EQ(control_.CloseEntry(), 3);
    EXPECT_EQ(menu_.entries[3].caption, "close port");
    EXPECT_FALSE(menu_.entries[4].visible);
}

TEST_F(Ports, NoPortLeavesOnlyADisabledClosePort) {
    port_.names.clear();
    control_.ScanPorts();
    // Nothing is open, so the lone "close port" entry is disabled.
    EXPECT_EQ(control_.CloseEntry(), 1);
    EXPECT_EQ(menu_.entries[1].caption, "close port");
    EXPECT_FALSE(menu_.entries[1].enabled);
}

TEST_F(Ports, OpenSetsUpTheLineAndGreets) {
    control_.ScanPorts();
    // Entry 2 lists port "3", so that number is selected, not "2".
    control_.ClickEntry(2);
    EXPECT_EQ(port_.selected, "3");
    ASSERT_TRUE(port_.open);
    // The options have to arrive in this order: DTR, a receive threshold of 4, then 19200 baud, no
    // parity, 8 data bits, 1 stop bit.
    ASSERT_EQ(port_.options.size(), 3);
    EXPECT_EQ(port_.options[0].first, PortOption::DataTerminalReady);
    EXPECT_EQ(port_.options[1], qMakePair(PortOption::ReceiveThreshold, QVariant(4)));
    EXPECT_EQ(port_.options[2],
              qMakePair(PortOption::LineSettings, QVariant(QStringLiteral("19200,N,8,1"))));
    EXPECT_EQ(port_.written, QByteArrayList{"AAAA"});
    EXPECT_EQ(state_.CurrentIndex, 17);
    EXPECT_TRUE(state_.NoDevice);
    EXPECT_TRUE(timer_.IsActive());
    EXPECT_TRUE(menu_.entries[2].checked);
    // While a port is open every port entry is locked, "close port" is enabled and the other menu
    // items are disabled.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(menu_.entries[i].enabled) << i;
    }
    EXPECT_TRUE(menu_.entries[4].enabled);
    EXPECT_FALSE(menu_.othersEnabled);

    // A second open while one is open does nothing.
    control_.OpenPort(1);
    // Still only the first greeting.
    EXPECT_EQ(port_.written.size(), 1);
}

// Each entry opens the port it lists, also after a scan in which a port in the middle went.
TEST_F(Ports, EachEntryOpensItsOwnPort) {
    struct Case {
        bool middleGone;
        int entry;
        const char* number;
    };
    // With the middle port gone, entry 2 opens port "4", so entries follow the current list and
    // not the port numbers.
    const Case cases[] = {
        {false, 1, "1"}, {false, 2, "3"}, {false, 3, "4"}, {true, 1, "1"}, {true, 2, "4"},
    };
    for (const Case& c : cases) {
        port_.names = {{"1", "ttyS0 (1)"}, {"4", "ttyUSB1 (4)"}};
        if (!c.middleGone) {
            port_.names.insert("3", "ttyUSB0 - FT232R (3)");
        }
        control_.ScanPorts();
        control_.ClickEntry(c.entry);
        EXPECT_EQ(port_.selected, c.number) << c.middleGone << c.entry;
        EXPECT_TRUE(port_.open) << c.middleGone << c.entry;
        // Only the clicked entry is checked.
        for (int i = 1; i < control_.CloseEntry(); ++i) {
            EXPECT_EQ(menu_.entries[i].checked, i == c.entry) << c.middleGone << c.entry << i;
        }
        // Closed before the next case, because a click while a port is open does nothing.
        control_.ClickEntry(control_.CloseEntry());
    }
}

TEST_F(Ports, FailedOpenSaysSoAndChangesNothing) {
    control_.ScanPorts();
    port_.openSucceeds = false;
    // Preset to 5 to show that a failed open leaves it alone; a successful open sets it to 17.
    state_.CurrentIndex = 5;
    control_.ClickEntry(1);
    EXPECT_EQ(messages_, QStringList{"port is not available"});
    EXPECT_TRUE(port_.written.isEmpty());
    EXPECT_EQ(state_.CurrentIndex, 5);
    EXPECT_TRUE(menu_.entries[1].enabled);
    EXPECT_FALSE(menu_.entries[1].checked);
    EXPECT_FALSE(menu_.entries[4].enabled);
    EXPECT_FALSE(timer_.IsActive());
}

TEST_F(Ports, CloseReturnsToTheNoDeviceState) {
    control_.ScanPorts();
    control_.ClickEntry(1);
    // The connected look is set by hand so the test can check that closing undoes every part of
    // it.
    state_.NoDevice = false;
    view_.status = "device connected:";
    view_.deviceBoxesVisible = true;
    view_.progressVisible = true;
    control_.ClickEntry(control_.CloseEntry());
    EXPECT_FALSE(port_.open);
    EXPECT_TRUE(state_.NoDevice);
    EXPECT_FALSE(timer_.IsActive());
    // Counts calls to the view's reset, which closing makes once.
    EXPECT_EQ(view_.resets, 1);
    EXPECT_EQ(view_.status, "no QX57 device connected");
    EXPECT_FALSE(view_.deviceBoxesVisible);
    EXPECT_FALSE(view_.progressVisible);
    EXPECT_FALSE(menu_.entries[1].checked);
    EXPECT_TRUE(menu_.entries[1].enabled);
    EXPECT_FALSE(menu_.entries[4].enabled);
    EXPECT_TRUE(menu_.othersEnabled);
}

// The machine's serial ports outlive a closed port and the control itself: what a port reports
// afterwards reaches neither.
TEST(PortsEnd, APortReportsNothingToAControlThatClosedItOrHasGone) {
    ControllerModel controller;
    FakeView view;
    VirtualClock clock;
    VirtualTimer timer{clock};
    VirtualTimer portTimer{clock};
    ScriptPort port;
    port.names = {{"1", "ttyS0 (1)"}};
    FakeMenu menu;
    QStringList messages;
    {
        // Scoped so the control is destroyed while the port outlives it.
        PortControl control(
            controller, port, timer, view, menu, [&](const QString& m) { messages.append(m); },
            portTimer, [] { return std::make_unique<ScriptPort>(); });
        control.ScanPorts();
        control.ClickEntry(1);
        ASSERT_TRUE(port.open);
        // After ClosePort, a loss and incoming bytes must neither post a message nor draw a write.
        control.ClosePort();
        port.Lose();
        port.Feed("AAAA");
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(port.written, QByteArrayList{"AAAA"});  // the greeting, and nothing after

        // Reopened so that the port is open when the control goes out of scope.
        control.ClickEntry(1);
        ASSERT_TRUE(port.open);
    }
    port.Lose();
    port.Feed("AAAA");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Ports, LostPortIsClosedAndReported) {
    control_.ScanPorts();
    control_.ClickEntry(1);
    // A loss closes the port, stops timer_ and posts exactly one message.
    port_.Lose();
    EXPECT_FALSE(port_.open);
    EXPECT_FALSE(timer_.IsActive());
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith("port is not available"));
    EXPECT_TRUE(menu_.entries[1].enabled);
}

TEST_F(Ports, OtherPortOpensByPath) {
    control_.ScanPorts();
    control_.OpenOtherPort("/dev/pts/7");
    // A path is selected as given, not as a port number.
    EXPECT_EQ(port_.selected, "/dev/pts/7");
    EXPECT_EQ(port_.written, QByteArrayList{"AAAA"});
    EXPECT_FALSE(menu_.entries[1].enabled);
}

TEST_F(Ports, EntriesTellPathDescriptionMakerAndSerialNumber) {
    control_.ScanPorts();
    // The tooltip puts one detail per line and the status tip separates them with ", "; empty
    // details are left out, so ttyS0 shows only its path.
    EXPECT_EQ(menu_.entries[2].toolTip,
              "/dev/ttyUSB0\nFT232R USB UART\nmaker: FTDI\nUSB serial number: A50285BI");
    EXPECT_EQ(menu_.entries[2].statusTip,
              "/dev/ttyUSB0, FT232R USB UART, maker: FTDI, USB serial number: A50285BI");
    EXPECT_EQ(menu_.entries[1].toolTip, "/dev/ttyS0");
    EXPECT_EQ(menu_.entries[1].statusTip, "/dev/ttyS0");
    EXPECT_TRUE(menu_.entries[4].toolTip.isEmpty());
}

TEST_F(Ports, OpenFailureNamesTheGroupOnlyForMissingPermission) {
    struct Case {
        OpenError error;
        const char* message;
    };
    const Case cases[] = {
        {{OpenError::Kind::NoPermission, "dialout", {}},
         "no permission to open /dev/ttyUSB0: the user must be in the group \"dialout\", which "
         "owns the device"},
        {{OpenError::Kind::NoPermission, {}, {}}, "no permission to open /dev/ttyUSB0"},
        {{OpenError::Kind::Busy, {}, "Permission denied"},
         "port is not available: the port is busy, another program uses it (Permission denied)"},
        {{OpenError::Kind::Unavailable, {}, "No such file or directory"},
         "port is not available (No such file or directory)"},
        {{OpenError::Kind::Unavailable, {}, {}}, "port is not available"},
    };
    // Entry 2 can be clicked again in every case, since a failed open changes nothing.
    control_.ScanPorts();
    port_.openSucceeds = false;
    for (const Case& c : cases) {
        messages_.clear();
        port_.openError = c.error;
        // Entry 2 is port "3", whose path /dev/ttyUSB0 appears in each message.
        control_.ClickEntry(2);
        EXPECT_EQ(messages_, QStringList{c.message});
        EXPECT_TRUE(port_.written.isEmpty());
    }
}

// The adapter of entry 2 (ttyUSB0, serial number A50285BI) is pulled out while open.
class Reconnect : public Ports {
protected:
    Reconnect() {
        control_.ScanPorts();
        control_.ClickEntry(2);
        // Cleared so that tests see only what a reopen writes.
        port_.written.clear();
        Unplug();
    }
    void Unplug() {
        // The adapter leaves the list before the loss, as a real unplug would; its info stays.
        port_.names.remove("3");
        port_.Lose();
    }
    // The adapter comes back as port n, under path.
    void PlugBack(const QString& n, const QString& path, const QString& serialNumber) {
        // The caption "ttyUSBx (n)" lets EntryOf find the entry after a scan.
        port_.names.insert(n, QStringLiteral("ttyUSBx (%1)").arg(n));
        port_.infos.insert(n, {path, {}, {}, serialNumber});
    }
};

TEST_F(Reconnect, WaitsWithClosePortEnabled) {
    EXPECT_FALSE(port_.open);
    ASSERT_EQ(messages_.size(), 1);
    // Only the loss itself is reported; the ticks that follow post no further message.
    EXPECT_TRUE(messages_[0].startsWith("port is not available any more"));
    EXPECT_TRUE(control_.Waiting());
    EXPECT_EQ(view_.status, "waiting for the port to return...");
    EXPECT_TRUE(menu_.entries[control_.CloseEntry()].enabled);
    EXPECT_TRUE(menu_.entries[1].enabled);
    EXPECT_TRUE(menu_.othersEnabled);

    // A scan of the menu meanwhile keeps "close port" offered.
    control_.MenuOpening();
    // Ports "1" and "4" remain, so a rescan puts "close port" at entry 3 and keeps it enabled
    // during the wait.
    EXPECT_EQ(control_.CloseEntry(), 3);
    EXPECT_TRUE(menu_.entries[3].enabled);
    PortTicks(10);
    EXPECT_FALSE(port_.open);
    EXPECT_TRUE(control_.Waiting());
}

TEST_F(Reconnect, SameSerialNumberReopensWhereverItComesBack) {
    PortTicks(3);
    // A new port number and a new path: only the serial number matches.
    PlugBack("5", "/dev/ttyUSB7", "A50285BI");
    PortTicks(1);
    ASSERT_TRUE(port_.open);
    EXPECT_EQ(port_.selected, "5");
    EXPECT_EQ(port_.written, QByteArrayList{"AAAA"});
    EXPECT_TRUE(menu_.entries[EntryOf("ttyUSBx (5)")].checked);
    EXPECT_FALSE(control_.Waiting());
    EXPECT_FALSE(portTimer_.IsActive());
    EXPECT_EQ(view_.status, "no QX57 device connected");
    // The reopen is silent; the one message is still the one from the loss.
    EXPECT_EQ(messages_.size(), 1);
}

TEST_F(Reconnect, AnotherAdapterAtTheSamePathIsNotTheLostOne) {
    // The path matches but the serial number differs, so the adapter is not taken for the lost
    // one.
    PlugBack("3", "/dev/ttyUSB0", "OTHER");
    PortTicks(4);
    EXPECT_FALSE(port_.open);
    EXPECT_TRUE(control_.Waiting());
}

TEST_F(Reconnect, PortWithoutSerialNumberComesBackByPath) {
    // Entry 3 (ttyUSB1) has no serial number.
    control_.ClickEntry(2);
    port_.Lose();
    control_.ClickEntry(3);
    ASSERT_TRUE(port_.open);
    // Port "4" (/dev/ttyUSB1, no serial number) is now lost in turn.
    port_.names.remove("4");
    port_.Lose();
    // Another path without a serial number is no match, so the port stays closed.
    PlugBack("6", "/dev/ttyUSB9", {});
    PortTicks(2);
    EXPECT_FALSE(port_.open);
    // The same path under a new number matches.
    PlugBack("7", "/dev/ttyUSB1", {});
    PortTicks(1);
    EXPECT_TRUE(port_.open);
    EXPECT_EQ(port_.selected, "7");
}

TEST_F(Reconnect, ADeviceFileNotReadyYetIsTriedAgainQuietly) {
    PlugBack("3", "/dev/ttyUSB0", "A50285BI");
    port_.openSucceeds = false;
    // An open that fails during the wait is retried on the next tick without a message, and the
    // status stays "waiting".
    port_.openError = {OpenError::Kind::NoPermission, "dialout", {}};
    PortTicks(2);
    EXPECT_FALSE(port_.open);
    EXPECT_EQ(view_.status, "waiting for the port to return...");
    EXPECT_EQ(messages_.size(), 1);
    port_.openSucceeds = true;
    PortTicks(1);
    EXPECT_TRUE(port_.open);
}

TEST_F(Reconnect, EndsAfterThirtySeconds) {
    // 59 ticks still wait; the 60th ends it.
    PortTicks(59);
    EXPECT_TRUE(control_.Waiting());
    PortTicks(1);
    EXPECT_FALSE(control_.Waiting());
    EXPECT_FALSE(portTimer_.IsActive());
    EXPECT_EQ(view_.status, "no QX57 device connected");
    // Once the wait ends nothing is open, so "close port" is disabled, and an adapter that returns
    // later is not reopened.
    EXPECT_FALSE(menu_.entries[control_.CloseEntry()].enabled);
    PlugBack("3", "/dev/ttyUSB0", "A50285BI");
    PortTicks(1);
    EXPECT_FALSE(port_.open);
}

TEST_F(Reconnect, ClosePortAnotherPortOrQuittingEndsTheWait) {
    const std::pair<const char*, std::function<void()>> actions[] = {
        {"close port", [&] { control_.ClickEntry(control_.CloseEntry()); }},
        {"other port", [&] { control_.OpenOtherPort("/dev/pts/4"); }},
        {"find controller", [&] { control_.FindController(); }},
        {"quit", [&] { control_.Shutdown(); }},
    };
    for (const auto& [name, action] : actions) {
        // Each round starts from a fresh wait: close, reopen entry 2, unplug.
        control_.ClickEntry(control_.CloseEntry());
        control_.ClickEntry(2);
        Unplug();
        ASSERT_TRUE(control_.Waiting()) << name;
        action();
        EXPECT_FALSE(control_.Waiting()) << name;
        EXPECT_NE(view_.status, "waiting for the port to return...") << name;
        PortTicks(10);  // lets the search end
        // Puts port "3" back so that entry 2 is the adapter again in the next round.
        port_.names.insert("3", "ttyUSB0 - FT232R (3)");
    }
}

TEST_F(Reconnect, DeviceOpenedByPathIsTriedUnderThatPath) {
    control_.ClickEntry(control_.CloseEntry());
    control_.OpenOtherPort("/dev/pts/4");
    // An open that fails leaves the wait running, and a port opened by path is retried under that
    // path.
    port_.openSucceeds = false;
    port_.Lose();
    PortTicks(2);
    EXPECT_FALSE(port_.open);
    port_.openSucceeds = true;
    // Cleared so that the final check proves the reopen selected the path again.
    port_.selected.clear();
    PortTicks(1);
    EXPECT_TRUE(port_.open);
    EXPECT_EQ(port_.selected, "/dev/pts/4");
}

TEST_F(Ports, FindGreetsEveryListedPortAndOpensTheOneThatAnswers) {
    control_.FindController();
    // One probe per listed port.
    ASSERT_EQ(probes_.size(), 3u);
    for (ScriptPort* probe : probes_) {
        EXPECT_TRUE(probe->open);
        EXPECT_EQ(probe->written, QByteArrayList{"AAAA"});
    }
    // Probes are selected by path, not by port number.
    EXPECT_EQ(probes_[1]->selected, "/dev/ttyUSB0");
    EXPECT_EQ(view_.status, "searching for the controller...");
    EXPECT_TRUE(view_.progressVisible);
    EXPECT_FALSE(menu_.entries[1].enabled);
    EXPECT_FALSE(menu_.entries[control_.CloseEntry()].enabled);
    EXPECT_FALSE(menu_.othersEnabled);
    PortTicks(3);
    // Progress counts the ticks: 3 after three.
    EXPECT_EQ(view_.progress, 3);
    // Opening the menu meanwhile leaves it locked.
    control_.MenuOpening();
    EXPECT_FALSE(menu_.entries[1].enabled);

    // An answer from the second probe closes every probe and opens the main port by its number
    // "3", with a fresh greeting and no message.
    probes_[1]->Feed("AAAA");
    for (ScriptPort* probe : probes_) {
        EXPECT_FALSE(probe->open);
    }
    ASSERT_TRUE(port_.open);
    EXPECT_EQ(port_.selected, "3");
    EXPECT_EQ(port_.written, QByteArrayList{"AAAA"});
    EXPECT_TRUE(menu_.entries[2].checked);
    EXPECT_FALSE(view_.progressVisible);
    EXPECT_EQ(view_.status, "no QX57 device connected");
    EXPECT_FALSE(portTimer_.IsActive());
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(Ports, FindWithoutAnswerListsEveryPortWithItsReason) {
    control_.FindController();
    // The search gives up on the 10th tick.
    PortTicks(9);
    EXPECT_TRUE(control_.Searching());
    PortTicks(1);
    EXPECT_FALSE(control_.Searching());
    EXPECT_FALSE(port_.open);
    ASSERT_EQ(messages_.size(), 1);
    // The silent ports are named without "/dev/", joined by ", ", after a "\r" that follows the
    // headline.
    EXPECT_EQ(messages_[0], "no QX57 controller answered\rsilent: ttyS0, ttyUSB0, ttyUSB1");
    EXPECT_FALSE(view_.progressVisible);
    EXPECT_EQ(view_.status, "no QX57 device connected");
    EXPECT_TRUE(menu_.entries[1].enabled);
    EXPECT_FALSE(menu_.entries[control_.CloseEntry()].enabled);
    EXPECT_TRUE(menu_.othersEnabled);
}
