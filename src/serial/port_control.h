#pragma once

#include "model/controller_model.h"
#include "protocol/communication_cycle.h"
#include "protocol/link_events.h"
#include "serial/controller_finder.h"
#include "serial/reconnect_watch.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CycleTimer;
class CycleView;
class PortMenu;
class SerialPort;

// Opening and closing the line to the controller, and the menu that offers it. The cycle
// runs on whichever port is open: a listed port, a device named by its path, or the demo
// controller. Beside that: the search for the controller on every listed port, and the wait
// for a pulled-out port to come back.
class PortControl {
public:
    using MessageSink = std::function<void(const QString&)>;

    // timer is the cycle's. portTimer paces the search and the wait, which never run
    // together; makeProbe gives a fresh port for each probe of the search.
    PortControl(ControllerModel& model, SerialPort& serial, CycleTimer& timer, CycleView& view,
                PortMenu& menu, MessageSink tell, CycleTimer& portTimer,
                ControllerFinder::ProbeFactory makeProbe);
    PortControl(const PortControl&) = delete;
    PortControl& operator=(const PortControl&) = delete;
    ~PortControl();

    void ScanPorts();
    // The Communication menu opens: the list follows the adapters plugged in or pulled out,
    // unless a port is open or the search runs.
    void MenuOpening();
    // A click on menu entry index: a port entry opens its port, "close port" closes.
    void ClickEntry(int index);
    void OpenPort(int index);
    // A device by its path, or a controller behind a serial device server by its address
    // (rfc2217://HOST:PORT, tcp://HOST:PORT).
    void OpenOtherPort(const QString& device);
    void OpenDemo(SerialPort& demo);
    // "find controller": greets every listed port at once and opens the first that answers.
    void FindController();
    void ClosePort();
    // The window closes or the program ends.
    void Shutdown();
    // Text added to the message about a port that went away, asked for before the close drops
    // anything: a lost port cannot be asked about, so the message names what it cost.
    void SetLossReport(std::function<QString()> report) { lossReport_ = std::move(report); }

    bool IsOpen() const;
    // The menu entry "close port"; the entries above it open the ports listed.
    int CloseEntry() const { return closeEntry_; }
    bool Searching() const { return finder_.Running(); }
    // Whether a pulled-out port is awaited.
    bool Waiting() const { return watch_.Waiting(); }
    // The address of the open port when it is a network port, else empty.
    QString NetworkAddressShown() const;
    // The cycle of the open port; null before the first open.
    CommunicationCycle* Cycle() const { return cycle_.get(); }
    // What happens on the line, for whoever wants to watch it.
    LinkEvents& Events() { return events_; }

private:
    // A port as the last scan listed it, one per port entry of the menu.
    struct ListedPort {
        QString number;  // the number text that selects it, "1".."8"
        QString path;    // the device, e.g. /dev/ttyUSB0
    };

    // The listed port of menu entry index; null for an entry that lists none.
    const ListedPort* ListedAt(int index) const;
    // Closes the port; portGone when it went away rather than being closed by the user.
    void Close(bool portGone);
    // Selects, sets up and opens a port and starts the conversation on it. checkedEntry is the
    // menu entry that gets the check mark, 0 for none. A failure is reported when report is set.
    bool OpenOn(SerialPort& port, const QString& selection, int checkedEntry, bool report);
    void StartCycle();
    void OnConnected(const QString& failure);
    SerialPort& NetworkLine();
    void ReportOpenFailure(const SerialPort& port, const QString& selection);
    void LockPortEntries(int checkedEntry);
    void UnlockPortEntries();
    // The menu entry of the listed port with that number text; 0 when none.
    int EntryOfPort(const QString& number) const;
    void OnLost(const QString& reason);
    void OnPortTimer();
    void OnFound(const ControllerFinder::Result& result);
    void LookForLostPort();
    bool Reopen(const QString& selection);
    void StopWaiting();
    static void Release(SerialPort& port);

    ControllerModel& model_;
    int closeEntry_ = 1;
    SerialPort& serial_;
    std::unique_ptr<SerialPort> network_;
    CycleTimer& timer_;
    CycleView& view_;
    PortMenu& menu_;
    MessageSink tell_;  // shows a message to the user
    std::function<QString()> lossReport_;
    CycleTimer& portTimer_;
    LinkEvents events_{model_};
    std::unique_ptr<CommunicationCycle> cycle_;
    ControllerFinder finder_;
    ReconnectWatch watch_;
    ReconnectWatch::Opened opened_;
    // Entry i lists listed_[i - 1]; as many as there are port entries before "close port".
    std::vector<ListedPort> listed_;
};
