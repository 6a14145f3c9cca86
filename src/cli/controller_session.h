#pragma once

#include "model/controller_model.h"
#include "params/param_def.h"
#include "protocol/communication_cycle.h"
#include "protocol/cycle_view.h"
#include "protocol/link_observer.h"
#include "protocol/qt_cycle_timer.h"

#include <QElapsedTimer>
#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <memory>

class DemoController;
class SerialPort;

// One controller on one port: the same communication cycle as the window's, its timer, a
// catalogue table and controller model of its own. Tells its job after every reply and
// when the controller stays silent.
class ControllerSession {
public:
    // How long the controller may stay without a valid reply before it counts as silent: the
    // cycle's reply time-out, then two seconds of recovery. A controller that lost the frame
    // boundary is back after four recovery bytes (0.4 s), one that rebooted after its start-up;
    // two seconds cover both several times over, and a script does not wait much longer.
    static constexpr std::chrono::milliseconds kSilenceLimit =
        CommunicationCycle::kReplyTimeout + std::chrono::milliseconds(2000);

    // port: a device path, a port number 1..8 as the window's menu numbers them, a network
    // address (rfc2217://HOST:PORT, tcp://HOST:PORT) or "demo".
    explicit ControllerSession(QString port);
    ControllerSession(const ControllerSession&) = delete;
    ControllerSession& operator=(const ControllerSession&) = delete;
    ~ControllerSession();

    // Opens the port and greets the controller; false when the port is not available. A
    // network port greets once connected, or tells onNotConnected why it could not connect.
    bool Open();
    // Why Open failed, for the user.
    QString OpenFailure() const;
    void Close();

    const QString& Port() const { return port_; }
    // The port as messages name it: a port number with the device it stands for, "1
    // (/dev/ttyUSB0)", once the port has been looked up.
    QString Named() const;
    // Whether the port is the built-in demo controller.
    bool IsDemo() const { return demo_ != nullptr; }
    // Replies that failed their check byte since the port was opened.
    int DamagedReplies() const { return watch_.damagedReplies; }
    // Whether a write frame for the row went out: the controller may hold the value even when
    // it was never read back.
    bool WriteSent(int row) const { return watch_.writeSent.at(static_cast<std::size_t>(row)); }
    const ParamTable& Params() const { return model_.Rows(); }
    ControllerModel& Model() { return model_; }
    const ControllerModel& Model() const { return model_; }

    std::function<void()> onReply;  // after every reply the cycle has handled
    std::function<void()> onSilent;
    std::function<void(const QString& reason)> onLost;
    std::function<void(const QString& why)> onNotConnected;

private:
    // What the session needs of the line beside the cycle: the damaged replies, and the rows
    // whose write frame went out.
    struct LineWatch final : LinkObserver {
        void OnLinkEvent(const LinkEvent& event) override;
        int damagedReplies = 0;
        std::array<bool, kParamCount> writeSent{};
    };

    // A network port's text without its address, which every line of velto-cli names first:
    // "cannot connect: connection refused", not "cannot connect to ADDRESS: ...".
    QString WithoutAddress(QString text) const;
    void StartCycle();
    void OnReceive();
    void OnTimeOut();

    QString port_;
    // velto-cli writes only what a file asks for, never a box the feature set clears.
    ControllerModel model_{ControllerModel::ClearedBoxes::LeftAlone};
    NoCycleView view_;
    QtCycleTimer timer_;
    std::unique_ptr<DemoController> demo_;
    std::unique_ptr<SerialPort> serial_;
    SerialPort* line_ = nullptr;
    std::unique_ptr<CommunicationCycle> cycle_;
    LineWatch watch_;
    QElapsedTimer sinceAnswer_;
};
