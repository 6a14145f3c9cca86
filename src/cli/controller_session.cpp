/*
 * Opens one port, which may be the demo controller, a network address or a serial device, behind
 * the SerialPort pointer line_. Once the line is up, it drives a CommunicationCycle over it. Open
 * wires the line's receive and lost callbacks; a network line that is still connecting starts the
 * cycle only from its connected callback. Replies and timer time-outs pass through OnReceive and
 * OnTimeOut to the cycle first and then to the job's callbacks. sinceAnswer_ measures silence, and
 * LineWatch counts damaged replies and marks the rows whose write frame went out.
 */
#include "cli/controller_session.h"

#include "protocol/frame.h"
#include "protocol/protocol_constants.h"
#include "serial/controller_line.h"
#include "serial/network_address.h"
#include "serial/network_port.h"
#include "serial/qt_serial_port.h"
#include "sim/demo_controller.h"

namespace {

// True for any text that parses whole as an int, such as "3"; "/dev/ttyUSB0" gives false. No range
// is checked here.
bool IsPortNumber(const QString& port) {
    bool number = false;
    port.toInt(&number);
    return number;
}

}  // namespace

ControllerSession::ControllerSession(QString port) : port_(std::move(port)) {
    // The time-out callback is set once here; the cycle that uses the timer is built later, in
    // StartCycle.
    timer_.OnTimeOut([this] { OnTimeOut(); });
}

ControllerSession::~ControllerSession() {
    Close();
}

bool ControllerSession::Open() {
    if (port_ == QLatin1String("demo")) {
        demo_ = std::make_unique<DemoController>();
        // line_ points into demo_, which owns it. serial_ stays null, so Named gives the demo port
        // unchanged.
        line_ = &demo_->Link();
    } else if (IsNetworkAddress(port_)) {
        serial_ = std::make_unique<NetworkPort>();
        serial_->SelectPort(port_);
        line_ = serial_.get();
    } else {
        serial_ = std::make_unique<QtSerialPort>();
        // A port number means the port of that number in the machine's list, as in the menu.
        // Only then is the list read: it walks every terminal device of the machine.
        if (IsPortNumber(port_)) {
            serial_->RescanPorts();
        }
        serial_->SelectPort(port_);
        line_ = serial_.get();
    }
    // On failure line_ stays set, so OpenFailure can explain why.
    if (!OpenControllerLine(*line_)) {
        return false;
    }
    line_->OnReceive([this] { OnReceive(); });
    line_->OnLost([this](const QString& reason) {
        // A port found to be of the wrong kind after it connected was never a connection.
        if (line_->LastOpenError().kind == OpenError::Kind::BadAddress) {
            if (onNotConnected) {
                onNotConnected(WithoutAddress(reason));
            }
        } else if (onLost) {
            onLost(WithoutAddress(reason));
        }
    });
    // A line that is still connecting returns true at once, because the attempt is under way. The
    // cycle starts only on an empty failure text; any other text goes to onNotConnected.
    if (line_->Connecting()) {
        line_->OnConnected([this](const QString& failure) {
            if (failure.isEmpty()) {
                StartCycle();
            } else if (onNotConnected) {
                onNotConnected(WithoutAddress(failure));
            }
        });
        return true;
    }
    StartCycle();
    return true;
}

QString ControllerSession::WithoutAddress(QString text) const {
    const QString named = port_ + QStringLiteral(": ");
    if (text.startsWith(named)) {
        return text.mid(named.size());
    }
    return text.replace(QStringLiteral("cannot connect to ") + named,
                        QStringLiteral("cannot connect: "));
}

void ControllerSession::StartCycle() {
    // The observer is set before Start, so the first frame is already watched. sinceAnswer_ starts
    // here, so silence counts from the greeting.
    cycle_ = std::make_unique<CommunicationCycle>(model_, *line_, timer_, view_);
    cycle_->SetObserver(&watch_);
    sinceAnswer_.start();
    cycle_->Start();
}

QString ControllerSession::OpenFailure() const {
    return line_ != nullptr ? OpenFailureText(*line_, port_) : QString();
}

QString ControllerSession::Named() const {
    // For example, "2" gives "2 (/dev/ttyS1)", or "2 (no such port)" when the list has no port of
    // that number.
    if (!IsPortNumber(port_) || serial_ == nullptr) {
        return port_;
    }
    const QString path = serial_->SelectedPortInfo().path;
    return port_ + QStringLiteral(" (") + (path.isEmpty() ? QStringLiteral("no such port") : path) +
           QLatin1Char(')');
}

void ControllerSession::LineWatch::OnLinkEvent(const LinkEvent& event) {
    if (event.kind == LinkEventKind::ReplyIn && event.reply == ReplyKind::BadCheckByte) {
        ++damagedReplies;
    }
    const std::optional<Frame> frame = Frame::FromBytes(event.bytes);
    // Only rows 1 to kParamCount-1 are recorded, which keeps the index inside writeSent.
    if (event.kind == LinkEventKind::FrameOut && frame && frame->command() == qx57::kCmdWrite &&
        event.row > 0 && event.row < kParamCount) {
        writeSent[static_cast<std::size_t>(event.row)] = true;
    }
}

void ControllerSession::Close() {
    timer_.Stop();
    // Close runs from the job's Finish and again from the destructor; the IsOpen check leaves the
    // second call only stopping the timer.
    if (line_ != nullptr && line_->IsOpen()) {
        line_->Close();
    }
}

void ControllerSession::OnReceive() {
    cycle_->OnReceive();
    // Only a reply that leaves the model answering resets the silence clock.
    if (model_.Answering()) {
        sinceAnswer_.restart();
    }
    if (onReply) {
        onReply();
    }
}

void ControllerSession::OnTimeOut() {
    cycle_->OnTimeOut();
    // Once the limit has passed, onSilent fires on every time-out while the controller stays
    // silent; a finished job ignores the repeats.
    if (!model_.Answering() && std::chrono::milliseconds(sinceAnswer_.elapsed()) > kSilenceLimit &&
        onSilent) {
        onSilent();
    }
}
