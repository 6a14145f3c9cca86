#include "serial/port_control.h"

#include "params/changes.h"
#include "protocol/cycle_timer.h"
#include "protocol/cycle_view.h"
#include "protocol/protocol_constants.h"
#include "protocol/serial_port.h"
#include "serial/port_menu.h"

namespace {

const QString kPortNotAvailable = QStringLiteral("port is not available");
const QString kPortLost = QStringLiteral("port is not available any more: ");
const QString kClosePort = QStringLiteral("close port");
// The cycle takes replies of four bytes and reads the rest of a longer one itself.
constexpr int kReceiveThreshold = 4;

}  // namespace

PortControl::PortControl(ParamTable& params, LinkState& state, SerialPort& serial,
                         CycleTimer& timer, CycleView& view, PortMenu& menu, MessageSink nachricht)
    : params_(params),
      state_(state),
      serial_(serial),
      timer_(timer),
      view_(view),
      menu_(menu),
      nachricht_(std::move(nachricht)) {
    timer_.OnTimeOut([this] {
        if (cycle_) {
            cycle_->OnTimeOut();
        }
    });
}

PortControl::~PortControl() {
    timer_.OnTimeOut(nullptr);
}

void PortControl::ScanPorts() {
    state_.CloseEntry = 1;
    if (IsOpen()) {
        for (int i = 1; i < state_.CloseEntry; ++i) {
            menu_.SetEntryEnabled(i, false);
        }
        menu_.SetEntryEnabled(state_.CloseEntry, true);
        return;
    }
    serial_.RescanPorts();
    for (int i = 1; i <= PortMenu::kEntries - 1; ++i) {
        serial_.SelectPort(i);
        const QString name = serial_.PortName();
        if (name.isEmpty()) {
            continue;
        }
        menu_.SetEntryCaption(state_.CloseEntry, name);
        menu_.SetEntryEnabled(state_.CloseEntry, true);
        menu_.SetEntryVisible(state_.CloseEntry, true);
        menu_.SetEntryChecked(state_.CloseEntry, false);
        ++state_.CloseEntry;
    }
    menu_.SetEntryCaption(state_.CloseEntry, kClosePort);
    menu_.SetEntryVisible(state_.CloseEntry, true);
    menu_.SetEntryEnabled(state_.CloseEntry, false);
    menu_.SetEntryChecked(state_.CloseEntry, false);
    // A scan after an adapter was pulled out has fewer ports than the one before.
    for (int i = state_.CloseEntry + 1; i <= PortMenu::kEntries; ++i) {
        menu_.SetEntryVisible(i, false);
    }
}

void PortControl::ClickEntry(int index) {
    if (index < state_.CloseEntry) {
        OpenPort(index);
    } else {
        ClosePort();
    }
}

void PortControl::OpenPort(int index) {
    if (IsOpen()) {
        return;
    }
    // The port number is the second-to-last character of the entry's caption.
    const QString caption = menu_.EntryCaption(index);
    if (caption.size() < 2) {
        nachricht_(kPortNotAvailable);
        return;
    }
    OpenOn(serial_, caption.mid(caption.size() - 2, 1), index);
}

void PortControl::OpenOtherPort(const QString& device) {
    if (!IsOpen()) {
        OpenOn(serial_, device, 0);
    }
}

void PortControl::OpenDemo(SerialPort& demo) {
    if (!IsOpen()) {
        OpenOn(demo, QString(), 0);
    }
}

void PortControl::OpenOn(SerialPort& port, const QString& selection, int checkedEntry) {
    if (!selection.isEmpty()) {
        port.SelectPort(selection);
    }
    const bool opened =
        port.SetOption(PortOption::DataTerminalReady, true) &&
        port.SetOption(PortOption::ReceiveThreshold, kReceiveThreshold) &&
        port.SetOption(PortOption::LineSettings, QString::fromLatin1(qx57::kLineSettings)) &&
        port.Open();
    if (!opened) {
        nachricht_(kPortNotAvailable);
        return;
    }
    active_ = &port;
    port.OnReceive([this] {
        if (cycle_) {
            cycle_->OnReceive();
        }
    });
    port.OnLost([this](const QString& reason) { OnLost(reason); });
    LockPortEntries(checkedEntry);
    cycle_ = std::make_unique<CommunicationCycle>(params_, state_, port, timer_, view_);
    cycle_->Start();
}

void PortControl::LockPortEntries(int checkedEntry) {
    for (int i = 1; i < state_.CloseEntry; ++i) {
        menu_.SetEntryEnabled(i, false);
    }
    menu_.SetOtherEntriesEnabled(false);
    if (checkedEntry > 0) {
        menu_.SetEntryChecked(checkedEntry, true);
    }
    menu_.SetEntryEnabled(state_.CloseEntry, true);
}

void PortControl::ClosePort() {
    if (active_ != nullptr) {
        active_->Close();
    }
    menu_.SetEntryEnabled(state_.CloseEntry, false);
    state_.NoDevice = true;
    // What was typed or clicked for the controller just closed is not kept for the next one.
    DropUnconfirmedEdits(params_);
    for (int i = 1; i < state_.CloseEntry; ++i) {
        menu_.SetEntryChecked(i, false);
        menu_.SetEntryEnabled(i, true);
    }
    menu_.SetOtherEntriesEnabled(true);
    timer_.Stop();
    view_.SetDeviceCaptionsVisible(false);
    view_.SetDeviceBoxesVisible(false);
    view_.SetStatus(kStatusNoDevice);
    view_.ShowProgress(false);
    view_.ResetFields();
    for (int i = 1; i < kParamCount; ++i) {
        view_.DisableField(i);
    }
}

void PortControl::Shutdown() {
    timer_.Stop();
    if (IsOpen()) {
        active_->Close();
    }
}

bool PortControl::IsOpen() const {
    return active_ != nullptr && active_->IsOpen();
}

void PortControl::OnLost(const QString& reason) {
    if (!IsOpen()) {
        return;
    }
    const QString lost = lossReport_ ? lossReport_() : QString();
    ClosePort();
    nachricht_(kPortLost + reason + lost);
}
