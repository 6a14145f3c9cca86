/*
 * Runs one TCP connection to a device server as a serial port. Open only parses the address and
 * starts connecting. The socket's signals then move the port through Connecting, Negotiating (RFC
 * 2217 only) and Ready, with the cycle timer bounding the first two phases. Received bytes pass
 * through the Telnet decoder on RFC 2217 and are kept, bounded, in received_. The reader is woken
 * once the receive threshold is reached. Each notice to the listener is queued, and openings_,
 * counted up by every Open and Close, lets a notice from an earlier connection be dropped.
 */
#include "serial/network_port.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace {

// Four socket errors get a short translated text; any other falls back to the socket's own error
// string.
QString SocketFailure(QAbstractSocket::SocketError error, const QString& systemText) {
    switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return QCoreApplication::translate("Ports", "connection refused");
        case QAbstractSocket::HostNotFoundError:
            return QCoreApplication::translate("Ports", "no such host");
        case QAbstractSocket::RemoteHostClosedError:
            return QCoreApplication::translate("Ports", "the server closed the connection");
        case QAbstractSocket::SocketTimeoutError:
            return QCoreApplication::translate("Ports", "timed out");
        default:
            return systemText;
    }
}

QString Seconds(std::chrono::milliseconds time) {
    // Printed as a double, whole seconds show without a fraction: 5000 ms gives "5" and 2000 ms
    // gives "2".
    return QString::number(std::chrono::duration<double>(time).count());
}

}  // namespace

NetworkPort::NetworkPort(std::unique_ptr<CycleTimer> timer) : timer_(std::move(timer)) {
    timer_->OnTimeOut([this] { OnTimeOut(); });
    QObject::connect(&socket_, &QTcpSocket::connected, [this] { OnSocketConnected(); });
    QObject::connect(&socket_, &QTcpSocket::readyRead, [this] { OnReadyRead(); });
    QObject::connect(&socket_, &QTcpSocket::errorOccurred,
                     [this](QAbstractSocket::SocketError error) { OnSocketError(error); });
    // A disconnect is treated as the server closing the line, so it takes the same path as that
    // error.
    QObject::connect(&socket_, &QTcpSocket::disconnected,
                     [this] { OnSocketError(QAbstractSocket::RemoteHostClosedError); });
}

NetworkPort::~NetworkPort() {
    timer_->OnTimeOut(nullptr);
    // The socket's signals would otherwise reach a half-destroyed port while it closes.
    QObject::disconnect(&socket_, nullptr, nullptr, nullptr);
}

bool NetworkPort::Open() {
    // Cleared at each attempt, so LastOpenError reports only this one.
    openError_ = {};
    // With no selection the open fails, and the error is left as just cleared.
    if (selection_.isEmpty()) {
        return false;
    }
    address_ = ParseNetworkAddress(selection_);
    if (!address_) {
        openError_ = {OpenError::Kind::BadAddress, {}, {}};
        return false;
    }
    // Counting this opening voids any notice still queued from an earlier connection.
    ++openings_;
    lossTold_ = false;
    phase_ = Phase::Connecting;
    timer_->SetInterval(kConnectTimeout);
    timer_->Start();
    // True is returned before any connection exists; success or failure arrives later through
    // NotifyConnected.
    socket_.connectToHost(address_->host, address_->port);
    return true;
}

void NetworkPort::Close() {
    timer_->Stop();
    phase_ = Phase::Closed;
    // Closing counts as well. FailConnecting reads openings_ after this increment, so its own
    // notice still goes out.
    ++openings_;
    // abort drops the connection at once, without sending what is still waiting to be written.
    socket_.abort();
    received_ = QByteArray();
    firstBytes_.clear();
    // Decoder state and the negotiation are dropped, so the next opening starts from nothing.
    decoder_ = {};
    negotiation_.reset();
}

bool NetworkPort::SetOption(PortOption option, const QVariant& value) {
    switch (option) {
        case PortOption::LineSettings:
            // Asked of an RFC 2217 server at each open; a raw port has its settings from the
            // server's configuration.
            if (const std::optional<ComPortSettings> settings =
                    ComPortSettings::FromText(value.toString())) {
                settings_ = *settings;
                return true;
            }
            return false;
        case PortOption::ReceiveThreshold:
            if (const std::optional<qint64> threshold = ReceiveThresholdOf(value)) {
                receiveThreshold_ = *threshold;
                return true;
            }
            return false;
        case PortOption::DataTerminalReady:
            // DTR is accepted and ignored on a network line.
            return true;
    }
    return false;
}

void NetworkPort::WriteText(const QByteArray& text) {
    // Nothing is written before the line is Ready, nor after a loss was told.
    if (phase_ != Phase::Ready || lossTold_) {
        return;
    }
    // On RFC 2217 the data is escaped for Telnet, so the server does not read it as commands; a
    // raw port sends it unchanged.
    socket_.write(Rfc2217() ? telnet::Escape(text) : text);
    // Out at once, as on a serial port.
    socket_.flush();
}

QByteArray NetworkPort::ReadAll() {
    return std::exchange(received_, {});
}

void NetworkPort::OnSocketConnected() {
    // Frames are four bytes; without this the system holds each back until the last one's
    // acknowledgement.
    socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // A raw port is ready as soon as TCP connects; there is nothing to negotiate.
    if (!Rfc2217()) {
        BecomeReady();
        return;
    }
    phase_ = Phase::Negotiating;
    // The negotiation asks for the settings last given through SetOption. From here the timer
    // bounds the server's confirmation by kNegotiationTimeout instead of the connect time-out.
    negotiation_.emplace(settings_);
    timer_->SetInterval(kNegotiationTimeout);
    timer_->Start();
    socket_.write(ComPortNegotiation::Opening());
    socket_.flush();
}

void NetworkPort::OnReadyRead() {
    // The socket is drained even when the bytes are then dropped, so nothing stays in its buffer
    // after a loss.
    const QByteArray bytes = socket_.readAll();
    if (lossTold_) {
        return;
    }
    if (!Rfc2217()) {
        // Only the first two bytes of a connection are checked; after that OpensWithTelnet returns
        // false at once.
        if (OpensWithTelnet(bytes)) {
            RefuseTelnetServer();
            return;
        }
        Keep(bytes);
    } else {
        std::vector<telnet::Command> commands;
        // Decode splits the bytes into the controller's data and Telnet commands; the commands go
        // to the negotiation below.
        const QByteArray data = decoder_.Decode(bytes, commands);
        // Data before the line is set up (a banner, a reply to nobody) is not the
        // controller's.
        if (phase_ == Phase::Ready) {
            Keep(data);
        }
        for (const telnet::Command& command : commands) {
            // Commands are answered only while a negotiation exists.
            if (!negotiation_) {
                break;
            }
            if (const QByteArray answer = negotiation_->Handle(command); !answer.isEmpty()) {
                socket_.write(answer);
                socket_.flush();
            }
        }
        // The state is looked at only after all commands of this read, so several confirmations
        // arriving together count at once.
        if (phase_ == Phase::Negotiating) {
            switch (negotiation_->CurrentState()) {
                case ComPortNegotiation::State::Pending:
                    return;
                case ComPortNegotiation::State::Failed:
                    FailConnecting(negotiation_->Failure());
                    return;
                case ComPortNegotiation::State::Ready:
                    BecomeReady();
                    return;
            }
        }
    }
    // The reader is woken only when at least receiveThreshold_ bytes wait, e.g. 4 after
    // OpenControllerLine; a shorter reply stays until more arrives.
    if (phase_ == Phase::Ready && received_.size() >= receiveThreshold_) {
        NotifyReceive();
    }
}

void NetworkPort::BecomeReady() {
    timer_->Stop();
    phase_ = Phase::Ready;
    // An empty failure text tells the listener the port connected.
    Tell([this] { NotifyConnected({}); });
}

void NetworkPort::Keep(const QByteArray& data) {
    received_ += data;
    // Over the limit the oldest bytes go: 4096 held plus 10 new ones leaves the last 4096.
    if (received_.size() > kReceiveLimit) {
        received_.remove(0, received_.size() - kReceiveLimit);
    }
}

bool NetworkPort::OpensWithTelnet(const QByteArray& bytes) {
    if (firstBytes_.size() >= 2) {
        return false;
    }
    // Bytes are collected across reads until two are held, so a command split over two reads is
    // still seen.
    firstBytes_ += bytes.left(2 - firstBytes_.size());
    // The second byte must lie between SB and DONT, the range of Telnet's option verbs.
    return firstBytes_.size() == 2 && static_cast<quint8>(firstBytes_[0]) == telnet::kIac &&
           static_cast<quint8>(firstBytes_[1]) >= telnet::kSb &&
           static_cast<quint8>(firstBytes_[1]) <= telnet::kDont;
}

void NetworkPort::RefuseTelnetServer() {
    // Only a Ready port is refused, and only once per connection.
    if (phase_ != Phase::Ready || lossTold_) {
        return;
    }
    // Its escaping would damage every reply that holds a byte 0xFF, and a read that happens
    // to hold none would work by luck.
    lossTold_ = true;
    received_.clear();
    openError_ = {OpenError::Kind::BadAddress, {}, {}};
    const NetworkAddress rfc2217{NetworkAddress::Kind::Rfc2217, address_->host, address_->port};
    const QString text = QCoreApplication::translate(
                             "Ports", "cannot connect to %1: the server speaks Telnet: use %2")
                             .arg(selection_, rfc2217.Text());
    Tell([this, text] { NotifyLost(text); });
}

void NetworkPort::OnSocketError(QAbstractSocket::SocketError error) {
    const QString why = SocketFailure(error, socket_.errorString());
    // Any error while connecting or negotiating ends the attempt with its reason.
    if (Connecting()) {
        FailConnecting(why);
        return;
    }
    if (phase_ != Phase::Ready || lossTold_) {
        return;
    }
    // Told once; the port stays open, writing nothing, until the listener closes it.
    lossTold_ = true;
    Tell([this, why] { NotifyLost(selection_ + QStringLiteral(": ") + why); });
}

void NetworkPort::OnTimeOut() {
    // A time-out in Ready or Closed does nothing.
    if (phase_ == Phase::Connecting) {
        FailConnecting(QCoreApplication::translate("Ports", "no connection within %1 s")
                           .arg(Seconds(kConnectTimeout)));
    } else if (phase_ == Phase::Negotiating) {
        FailConnecting(
            QCoreApplication::translate("Ports",
                                        "the server did not confirm the line settings within %1 s "
                                        "(is it a raw TCP port? then use tcp://)")
                .arg(Seconds(kNegotiationTimeout)));
    }
}

void NetworkPort::FailConnecting(QString why) {
    // Taken by value: the reason may live in the negotiation that Close() ends.
    Close();
    const QString text =
        QCoreApplication::translate("Ports", "cannot connect to %1: %2").arg(selection_, why);
    // Read after Close has counted, so only a later Open or Close voids this notice.
    const int opening = openings_;
    // Queued on the socket's thread, so the listener runs from a fresh call stack and not inside a
    // socket signal or the caller of Open.
    QMetaObject::invokeMethod(
        &socket_,
        [this, text, opening] {
            if (opening == openings_) {
                NotifyConnected(text);
            }
        },
        Qt::QueuedConnection);
}

void NetworkPort::Tell(std::function<void()> notify) {
    const int opening = openings_;
    QMetaObject::invokeMethod(
        &socket_,
        [this, notify = std::move(notify), opening] {
            // A notice from Tell is also dropped when the port is closed. FailConnecting's notice
            // skips this check because it reports a port that is already closed.
            if (opening == openings_ && phase_ != Phase::Closed) {
                notify();
            }
        },
        Qt::QueuedConnection);
}
