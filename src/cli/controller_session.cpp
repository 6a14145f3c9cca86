#include "cli/controller_session.h"

#include "params/param_defs.h"
#include "protocol/protocol_constants.h"
#include "serial/controller_line.h"
#include "serial/network_address.h"
#include "serial/network_port.h"
#include "serial/qt_serial_port.h"
#include "sim/demo_controller.h"

namespace {

bool IsWriteFrame(const QByteArray& frame) {
    return frame.size() == 4 && static_cast<quint8>(frame[0]) == qx57::kCmdWrite;
}

}  // namespace

ControllerSession::ControllerSession(QString port) : port_(std::move(port)) {
    InitParamDefs(params_);
    timer_.OnTimeOut([this] { OnTimeOut(); });
}

ControllerSession::~ControllerSession() {
    Close();
}

bool ControllerSession::Open() {
    if (port_ == QLatin1String("demo")) {
        demo_ = std::make_unique<DemoController>();
        line_ = &demo_->Link();
    } else if (IsNetworkAddress(port_)) {
        serial_ = std::make_unique<NetworkPort>();
        serial_->SelectPort(port_);
        line_ = serial_.get();
    } else {
        serial_ = std::make_unique<QtSerialPort>();
        // A port number means the port of that number in the machine's list, as in the menu.
        // Only then is the list read: it walks every terminal device of the machine.
        bool number = false;
        port_.toInt(&number);
        if (number) {
            serial_->RescanPorts();
        }
        serial_->SelectPort(port_);
        line_ = serial_.get();
    }
    if (!OpenControllerLine(*line_)) {
        return false;
    }
    line_->OnReceive([this] { OnReceive(); });
    line_->OnLost([this](const QString& reason) {
        if (onLost) {
            onLost(reason);
        }
    });
    if (line_->Connecting()) {
        line_->OnConnected([this](const QString& failure) {
            if (failure.isEmpty()) {
                StartCycle();
            } else if (onNotConnected) {
                onNotConnected(failure);
            }
        });
        return true;
    }
    StartCycle();
    return true;
}

void ControllerSession::StartCycle() {
    cycle_ = std::make_unique<CommunicationCycle>(params_, state_, *line_, timer_, view_);
    sinceAnswer_.start();
    cycle_->Start();
}

QString ControllerSession::OpenFailure() const {
    return line_ != nullptr ? OpenFailureText(*line_, port_) : QString();
}

void ControllerSession::Close() {
    timer_.Stop();
    if (line_ != nullptr && line_->IsOpen()) {
        line_->Close();
    }
}

void ControllerSession::OnReceive() {
    const QByteArray sentBefore = state_.LastCommand;
    cycle_->OnReceive();
    if (!state_.NoDevice) {
        sinceAnswer_.restart();
    }
    CountRefusal(sentBefore);
    if (onReply) {
        onReply();
    }
}

// A write frame that the cycle has moved on from while its row still waits to be written was
// not acknowledged: the controller refused it (or fell silent), and the cycle writes the row
// again at its next visit.
void ControllerSession::CountRefusal(const QByteArray& sentBefore) {
    if (state_.LastCommand == sentBefore) {
        return;
    }
    if (IsWriteFrame(sentBefore) && writtenRow_ >= 0 && !params_[writtenRow_].WriteDone) {
        ++refusals_[static_cast<std::size_t>(writtenRow_)];
    }
    writtenRow_ = IsWriteFrame(state_.LastCommand) ? state_.CurrentIndex : -1;
}

void ControllerSession::OnTimeOut() {
    cycle_->OnTimeOut();
    if (state_.NoDevice && std::chrono::milliseconds(sinceAnswer_.elapsed()) > kSilenceLimit &&
        onSilent) {
        onSilent();
    }
}
