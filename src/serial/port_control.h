#pragma once

#include "params/param_def.h"
#include "protocol/communication_cycle.h"
#include "protocol/link_state.h"

#include <QString>

#include <functional>
#include <memory>

class CycleTimer;
class CycleView;
class PortMenu;
class SerialPort;

// Opening and closing the line to the controller, and the menu that offers it. The cycle
// runs on whichever port is open: a listed port, a device named by its path, or the demo
// controller.
class PortControl {
public:
    using MessageSink = std::function<void(const QString&)>;

    PortControl(ParamTable& params, LinkState& state, SerialPort& serial, CycleTimer& timer,
                CycleView& view, PortMenu& menu, MessageSink nachricht);
    PortControl(const PortControl&) = delete;
    PortControl& operator=(const PortControl&) = delete;
    ~PortControl();

    void ScanPorts();
    // A click on menu entry index: a port entry opens its port, "close port" closes.
    void ClickEntry(int index);
    void OpenPort(int index);
    void OpenOtherPort(const QString& device);
    void OpenDemo(SerialPort& demo);
    void ClosePort();
    // The window closes or the program ends.
    void Shutdown();
    // Text added to the message about a port that went away, asked for before the close drops
    // anything: a lost port cannot be asked about, so the message names what it cost.
    void SetLossReport(std::function<QString()> report) { lossReport_ = std::move(report); }

    bool IsOpen() const;
    // The cycle of the open port; null before the first open.
    CommunicationCycle* Cycle() const { return cycle_.get(); }

private:
    // Selects, sets up and opens a port and starts the conversation on it. checkedEntry is the
    // menu entry that gets the check mark, 0 for none.
    void OpenOn(SerialPort& port, const QString& selection, int checkedEntry);
    void LockPortEntries(int checkedEntry);
    void OnLost(const QString& reason);

    ParamTable& params_;
    LinkState& state_;
    SerialPort& serial_;
    CycleTimer& timer_;
    CycleView& view_;
    PortMenu& menu_;
    MessageSink nachricht_;
    std::function<QString()> lossReport_;
    SerialPort* active_ = nullptr;
    std::unique_ptr<CommunicationCycle> cycle_;
};
