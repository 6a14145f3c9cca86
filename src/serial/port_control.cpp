/*
 * Joins the port menu, the ports and the communication cycle: ports are listed into menu entries,
 * one is opened, a cycle runs on it, and it is closed again. OpenOn is where a port gets its
 * receive, lost and connected callbacks, and Release clears them on each close. A port reported
 * lost starts a reconnect watch that the port timer polls. The same timer drives the controller
 * search, and Searching and Waiting decide which one it serves. Entries 1 to closeEntry_-1 are
 * listed ports, closeEntry_ is "close port", and listed_ holds the ports' numbers and paths in
 * entry order.
 */
#include "serial/port_control.h"

#include "protocol/cycle_timer.h"
#include "protocol/cycle_view.h"
#include "protocol/serial_port.h"
#include "serial/controller_line.h"
#include "serial/network_address.h"
#include "serial/network_port.h"
#include "serial/port_menu.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const QString kClosePort = QStringLiteral(QT_TRANSLATE_NOOP("Ports", "close port"));

QString ToolTip(const PortInfo& info) {
    QStringList lines{info.path};
    if (!info.description.isEmpty()) {
        lines.append(info.description);
    }
    if (!info.manufacturer.isEmpty()) {
        lines.append(QCoreApplication::translate("Ports", "maker: ") + info.manufacturer);
    }
    if (!info.serialNumber.isEmpty()) {
        lines.append(QCoreApplication::translate("Ports", "USB serial number: ") +
                     info.serialNumber);
    }
    return lines.join(QLatin1Char('\n'));
}

QString StatusTip(const PortInfo& info) {
    // Same lines as the tool tip, joined by commas for the status bar.
    return ToolTip(info).replace(QLatin1Char('\n'), QLatin1String(", "));
}

}  // namespace

PortControl::PortControl(ControllerModel& model, SerialPort& serial, CycleTimer& timer,
                         CycleView& view, PortMenu& menu, MessageSink tell, CycleTimer& portTimer,
                         ControllerFinder::ProbeFactory makeProbe)
    : model_(model),
      serial_(serial),
      timer_(timer),
      view_(view),
      menu_(menu),
      tell_(std::move(tell)),
      portTimer_(portTimer),
      finder_(std::move(makeProbe)) {
    // Time-outs reach the cycle only while one exists.
    timer_.OnTimeOut([this] {
        if (cycle_) {
            cycle_->OnTimeOut();
        }
    });
    portTimer_.OnTimeOut([this] { OnPortTimer(); });
}

PortControl::~PortControl() {
    timer_.OnTimeOut(nullptr);
    portTimer_.OnTimeOut(nullptr);
    if (opened_.port != nullptr) {
        Release(*opened_.port);
    }
}

void PortControl::Release(SerialPort& port) {
    // The port may outlive this control (the machine's serial ports do): nothing it reports
    // after the close may reach a cycle or a control that has ended.
    port.OnReceive(nullptr);
    port.OnLost(nullptr);
    port.OnConnected(nullptr);
}

void PortControl::ScanPorts() {
    // While a port is open nothing is rescanned: listed_ stays empty and entry 1 counts as the
    // close entry, so ClickEntry sends any click to ClosePort.
    closeEntry_ = 1;
    listed_.clear();
    if (IsOpen()) {
        for (int i = 1; i < closeEntry_; ++i) {
            menu_.SetEntryEnabled(i, false);
        }
        menu_.SetEntryEnabled(closeEntry_, true);
        return;
    }
    serial_.RescanPorts();
    // Numbers 1 to kEntries-1 are tried and those without a name are skipped, so entries stay
    // packed. For example, ports 1 and 3 fill entries 1 and 2, and "close port" becomes entry 3.
    for (int i = 1; i <= PortMenu::kEntries - 1; ++i) {
        serial_.SelectPort(i);
        const QString name = serial_.PortName();
        if (name.isEmpty()) {
            continue;
        }
        const PortInfo info = serial_.SelectedPortInfo();
        listed_.push_back({QString::number(i), info.path});
        menu_.SetEntryCaption(closeEntry_, name);
        menu_.SetEntryTips(closeEntry_, ToolTip(info), StatusTip(info));
        menu_.SetEntryEnabled(closeEntry_, true);
        menu_.SetEntryVisible(closeEntry_, true);
        menu_.SetEntryChecked(closeEntry_, false);
        ++closeEntry_;
    }
    menu_.SetEntryCaption(closeEntry_, kClosePort);
    menu_.SetEntryTips(closeEntry_, QString(), QString());
    menu_.SetEntryVisible(closeEntry_, true);
    // While a pulled-out port is awaited, "close port" ends the wait.
    menu_.SetEntryEnabled(closeEntry_, Waiting());
    menu_.SetEntryChecked(closeEntry_, false);
    // A scan after an adapter was pulled out has fewer ports than the one before.
    for (int i = closeEntry_ + 1; i <= PortMenu::kEntries; ++i) {
        menu_.SetEntryVisible(i, false);
    }
}

void PortControl::MenuOpening() {
    if (!IsOpen() && !Searching()) {
        ScanPorts();
    }
}

void PortControl::ClickEntry(int index) {
    // Any index from closeEntry_ up closes the port.
    if (index < closeEntry_) {
        OpenPort(index);
    } else {
        ClosePort();
    }
}

void PortControl::OpenPort(int index) {
    if (IsOpen() || Searching()) {
        return;
    }
    StopWaiting();
    // The index is checked against listed_ as the last scan filled it.
    const ListedPort* listed = ListedAt(index);
    if (listed == nullptr) {
        tell_(QCoreApplication::translate("Ports", "port is not available"));
        return;
    }
    // The port's number is selected, not the entry's index.
    OpenOn(serial_, listed->number, index, true);
}

void PortControl::OpenOtherPort(const QString& device) {
    if (!IsOpen() && !Searching()) {
        StopWaiting();
        OpenOn(IsNetworkAddress(device) ? NetworkLine() : serial_, device, 0, true);
    }
}

SerialPort& PortControl::NetworkLine() {
    if (!network_) {
        // Created on first use and kept, so a lost network port can be reopened on the same
        // object.
        network_ = std::make_unique<NetworkPort>();
    }
    return *network_;
}

QString PortControl::NetworkAddressShown() const {
    return IsOpen() && IsNetworkAddress(opened_.selection) ? opened_.selection : QString();
}

void PortControl::OpenDemo(SerialPort& demo) {
    if (!IsOpen() && !Searching()) {
        StopWaiting();
        OpenOn(demo, QString(), 0, true);
    }
}

bool PortControl::OpenOn(SerialPort& port, const QString& selection, int checkedEntry,
                         bool report) {
    if (!selection.isEmpty()) {
        port.SelectPort(selection);
    }
    if (!OpenControllerLine(port)) {
        if (report) {
            ReportOpenFailure(port, selection);
        }
        return false;
    }
    // listed is true only when the port was opened from a menu entry; Reopen uses it to decide
    // whether to rescan.
    opened_ = {&port, selection, checkedEntry > 0, port.SelectedPortInfo()};
    port.OnReceive([this] {
        if (cycle_) {
            cycle_->OnReceive();
        }
    });
    port.OnLost([this](const QString& reason) { OnLost(reason); });
    LockPortEntries(checkedEntry);
    // A port still connecting gets no cycle yet; OnConnected starts one once it is ready.
    if (port.Connecting()) {
        port.OnConnected([this](const QString& failure) { OnConnected(failure); });
        view_.SetStatus(
            QCoreApplication::translate("StatusLine", "connecting to %1...").arg(selection));
        view_.ShowProgress(true);
        return true;
    }
    StartCycle();
    return true;
}

void PortControl::StartCycle() {
    SerialPort& port = *opened_.port;
    // Each open makes a new cycle, replacing the one from the previous port.
    cycle_ = std::make_unique<CommunicationCycle>(model_, port, timer_, view_);
    cycle_->SetObserver(&events_);
    model_.PortOpened(port.PortName(), port.IsDemo());
    events_.OnLinkEvent(LinkEvent::Of(LinkEventKind::PortOpened));
    cycle_->Start();
}

// A network port has connected or failed to. While a lost port is awaited a failure is no
// news: the wait goes on until its time is up.
void PortControl::OnConnected(const QString& failure) {
    view_.ShowProgress(false);
    if (failure.isEmpty()) {
        // A successful reconnection ends the wait.
        if (Waiting()) {
            watch_.Stop();
            portTimer_.Stop();
        }
        view_.SetStatus(kStatusNoDevice);
        StartCycle();
        return;
    }
    UnlockPortEntries();
    if (Waiting()) {
        view_.SetStatus(kStatusWaiting);
        // A failed reconnection leaves the wait running until its time is up.
        if (watch_.TimeUp()) {
            StopWaiting();
        }
        return;
    }
    view_.SetStatus(kStatusNoDevice);
    menu_.SetEntryEnabled(closeEntry_, false);
    tell_(failure);
}

void PortControl::ReportOpenFailure(const SerialPort& port, const QString& selection) {
    tell_(OpenFailureText(port, selection));
}

void PortControl::LockPortEntries(int checkedEntry) {
    for (int i = 1; i < closeEntry_; ++i) {
        menu_.SetEntryEnabled(i, false);
    }
    menu_.SetOtherEntriesEnabled(false);
    if (checkedEntry > 0) {
        menu_.SetEntryChecked(checkedEntry, true);
    }
    menu_.SetEntryEnabled(closeEntry_, true);
}

void PortControl::UnlockPortEntries() {
    for (int i = 1; i < closeEntry_; ++i) {
        menu_.SetEntryChecked(i, false);
        menu_.SetEntryEnabled(i, true);
    }
    menu_.SetOtherEntriesEnabled(true);
}

void PortControl::ClosePort() {
    Close(false);
}

void PortControl::Close(bool portGone) {
    // Observers hear of the close before anything is torn down; portGone tells a loss apart from a
    // close the user asked for.
    LinkEvent closed = LinkEvent::Of(LinkEventKind::PortClosed);
    closed.portGone = portGone;
    events_.OnLinkEvent(closed);
    StopWaiting();
    if (opened_.port != nullptr) {
        opened_.port->Close();
        Release(*opened_.port);
    }
    menu_.SetEntryEnabled(closeEntry_, false);
    model_.SetAnswering(false);
    // What was typed or clicked for the controller just closed is not kept for the next one.
    model_.DropUnconfirmedEdits(portGone ? PortEnd::Gone : PortEnd::Closed);
    UnlockPortEntries();
    timer_.Stop();
    view_.SetDeviceCaptionsVisible(false);
    view_.SetDeviceBoxesVisible(false);
    view_.SetStatus(kStatusNoDevice);
    view_.ShowProgress(false);
    view_.ResetFields();
    model_.ForgetReadings();
    model_.PortClosed();
}

void PortControl::Shutdown() {
    finder_.Cancel();
    StopWaiting();
    portTimer_.Stop();
    timer_.Stop();
    // Only the port and the timers are stopped; model and view are left as they are.
    if (IsOpen()) {
        opened_.port->Close();
    }
}

bool PortControl::IsOpen() const {
    return opened_.port != nullptr && opened_.port->IsOpen();
}

void PortControl::FindController() {
    if (IsOpen() || Searching()) {
        return;
    }
    StopWaiting();
    ScanPorts();
    QList<ControllerFinder::Candidate> candidates;
    // ScanPorts has just run with no port open, so each entry below closeEntry_ has a listed_ slot
    // and ListedAt never returns null here.
    for (int entry = 1; entry < closeEntry_; ++entry) {
        candidates.append({entry, ListedAt(entry)->path});
    }
    LockPortEntries(0);
    menu_.SetEntryEnabled(closeEntry_, false);
    view_.SetStatus(kStatusSearching);
    view_.ShowProgress(true);
    // The port timer now ticks both the finder and the progress display.
    portTimer_.SetInterval(ControllerFinder::kTick);
    portTimer_.Start();
    finder_.Start(candidates, [this](const ControllerFinder::Result& result) { OnFound(result); });
}

void PortControl::OnFound(const ControllerFinder::Result& result) {
    portTimer_.Stop();
    view_.ShowProgress(false);
    view_.SetStatus(kStatusNoDevice);
    UnlockPortEntries();
    menu_.SetEntryEnabled(closeEntry_, false);
    // An entry above zero answered, and it is opened as if it had been clicked.
    if (result.entry > 0) {
        OpenPort(result.entry);
    } else {
        tell_(NoAnswerText(result));
    }
}

void PortControl::OnPortTimer() {
    // A search takes precedence over a wait, and with neither the timer stops itself.
    if (Searching()) {
        view_.StepProgress();
        finder_.Tick();
    } else if (Waiting()) {
        LookForLostPort();
    } else {
        portTimer_.Stop();
    }
}

void PortControl::OnLost(const QString& reason) {
    if (!IsOpen()) {
        return;
    }
    if (opened_.port->LastOpenError().kind == OpenError::Kind::BadAddress) {
        // The address names the wrong kind of port: no use waiting for it to come back.
        Close(false);
        view_.SetStatus(reason);
        tell_(reason);
        return;
    }
    // The loss report is asked for before Close clears the model's readings, and the opened port
    // is copied because Close leaves opened_ released.
    const QString cost = lossReport_ ? lossReport_() : QString();
    const ReconnectWatch::Opened lost = opened_;
    Close(true);
    tell_(QCoreApplication::translate("Ports", "port is not available any more: ") + reason + cost);
    // The watch keeps the lost port as it was opened, so it can be looked for and reopened the
    // same way.
    watch_.Start(lost);
    view_.SetStatus(kStatusWaiting);
    // "close port" stays enabled so the user can end the wait.
    menu_.SetEntryEnabled(closeEntry_, true);
    portTimer_.SetInterval(ReconnectWatch::kLookInterval);
    portTimer_.Start();
}

void PortControl::LookForLostPort() {
    const std::optional<QString> selection = watch_.Look();
    // A network port that is still connecting is given its time; its answer ends the wait.
    if (IsOpen() || (selection && Reopen(*selection))) {
        return;
    }
    // The port is not back yet, so the watch keeps looking until its time is up.
    if (watch_.TimeUp()) {
        StopWaiting();
    }
}

// Opens the port that came back as it was opened before, without a message when it does not
// open yet (the system may still be setting up the device file).
bool PortControl::Reopen(const QString& selection) {
    const ReconnectWatch::Opened lost = watch_.Lost();
    int entry = 0;
    // A port opened from the menu must be found again by its number in a fresh scan; until it is,
    // nothing is opened.
    if (lost.listed) {
        ScanPorts();
        entry = EntryOfPort(selection);
        if (entry == 0) {
            return false;
        }
    }
    view_.SetStatus(kStatusNoDevice);
    if (!OpenOn(*lost.port, selection, entry, false)) {
        view_.SetStatus(kStatusWaiting);
        return false;
    }
    // A network port still connecting keeps the watch alive until OnConnected answers.
    if (!lost.port->Connecting()) {
        watch_.Stop();
        portTimer_.Stop();
    }
    return true;
}

const PortControl::ListedPort* PortControl::ListedAt(int index) const {
    // Entries are 1-based; an index outside 1 to listed_.size() gives null.
    return index >= 1 && index <= static_cast<int>(listed_.size()) ? &listed_[index - 1] : nullptr;
}

int PortControl::EntryOfPort(const QString& number) const {
    for (int entry = 1; entry < closeEntry_; ++entry) {
        if (ListedAt(entry)->number == number) {
            return entry;
        }
    }
    // 0 means not listed, since entries start at 1.
    return 0;
}

void PortControl::StopWaiting() {
    if (!Waiting()) {
        return;
    }
    watch_.Stop();
    portTimer_.Stop();
    // If a port is open, because a reconnection succeeded, its status and close entry are left
    // alone.
    if (!IsOpen()) {
        view_.SetStatus(kStatusNoDevice);
        menu_.SetEntryEnabled(closeEntry_, false);
    }
}
