#include "serial/port_control.h"
#include "params/param_defs.h"
#include "protocol/protocol_constants.h"
#include "serial/port_menu.h"
#include "sim/virtual_time.h"
#include "support/fake_view.h"
#include "support/script_port.h"

#include <gtest/gtest.h>

namespace {

struct Entry {
    QString caption = QStringLiteral("dummy");
    bool enabled = true;
    bool visible = false;
    bool checked = false;
};

class FakeMenu final : public PortMenu {
public:
    FakeMenu() { entries[1].visible = true; }
    QString EntryCaption(int index) const override { return entries[index].caption; }
    void SetEntryCaption(int index, const QString& caption) override {
        entries[index].caption = caption;
    }
    void SetEntryEnabled(int index, bool enabled) override { entries[index].enabled = enabled; }
    void SetEntryVisible(int index, bool visible) override { entries[index].visible = visible; }
    void SetEntryChecked(int index, bool checked) override { entries[index].checked = checked; }
    void SetOtherEntriesEnabled(bool enabled) override { othersEnabled = enabled; }

    std::array<Entry, kEntries + 1> entries;
    bool othersEnabled = true;
};

}  // namespace

class Ports : public ::testing::Test {
protected:
    Ports() {
        InitParamDefs(params_);
        port_.names = {{"1", "ttyS0 (1)"}, {"3", "ttyUSB0 - FT232R (3)"}, {"4", "ttyUSB1 (4)"}};
    }
    ParamTable params_;
    LinkState state_;
    FakeView view_{params_};
    VirtualClock clock_;
    VirtualTimer timer_{clock_};
    ScriptPort port_;
    FakeMenu menu_;
    QStringList messages_;
    PortControl control_{params_,
                         state_,
                         port_,
                         timer_,
                         view_,
                         menu_,
                         [this](const QString& m) { messages_.append(m); }};
};

TEST_F(Ports, ScanListsTheFoundPortsThenClosePort) {
    control_.ScanPorts();
    EXPECT_EQ(state_.CloseEntry, 4);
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
    EXPECT_EQ(state_.CloseEntry, 3);
    EXPECT_EQ(menu_.entries[3].caption, "close port");
    EXPECT_FALSE(menu_.entries[4].visible);
}

TEST_F(Ports, NoPortLeavesOnlyADisabledClosePort) {
    port_.names.clear();
    control_.ScanPorts();
    EXPECT_EQ(state_.CloseEntry, 1);
    EXPECT_EQ(menu_.entries[1].caption, "close port");
    EXPECT_FALSE(menu_.entries[1].enabled);
}

TEST_F(Ports, OpenTakesTheDigitSecondToLastSetsUpTheLineAndGreets) {
    control_.ScanPorts();
    control_.ClickEntry(2);
    EXPECT_EQ(port_.selected, "3");
    ASSERT_TRUE(port_.open);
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
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(menu_.entries[i].enabled) << i;
    }
    EXPECT_TRUE(menu_.entries[4].enabled);
    EXPECT_FALSE(menu_.othersEnabled);

    // A second open while one is open does nothing.
    control_.OpenPort(1);
    EXPECT_EQ(port_.written.size(), 1);
}

TEST_F(Ports, FailedOpenSaysSoAndChangesNothing) {
    control_.ScanPorts();
    port_.openSucceeds = false;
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
    state_.NoDevice = false;
    view_.status = "device connected:";
    view_.deviceBoxesVisible = true;
    view_.progressVisible = true;
    control_.ClickEntry(state_.CloseEntry);
    EXPECT_FALSE(port_.open);
    EXPECT_TRUE(state_.NoDevice);
    EXPECT_FALSE(timer_.IsActive());
    EXPECT_EQ(view_.resets, 1);
    EXPECT_EQ(view_.status, "no QX57 device connected");
    EXPECT_FALSE(view_.deviceBoxesVisible);
    EXPECT_FALSE(view_.progressVisible);
    EXPECT_FALSE(menu_.entries[1].checked);
    EXPECT_TRUE(menu_.entries[1].enabled);
    EXPECT_FALSE(menu_.entries[4].enabled);
    EXPECT_TRUE(menu_.othersEnabled);
}

TEST_F(Ports, LostPortIsClosedAndReported) {
    control_.ScanPorts();
    control_.ClickEntry(1);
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
    EXPECT_EQ(port_.selected, "/dev/pts/7");
    EXPECT_EQ(port_.written, QByteArrayList{"AAAA"});
    EXPECT_FALSE(menu_.entries[1].enabled);
}
