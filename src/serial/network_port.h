#pragma once

#include "protocol/cycle_timer.h"
#include "protocol/qt_cycle_timer.h"
#include "protocol/serial_port.h"
#include "serial/com_port_negotiation.h"
#include "serial/network_address.h"
#include "serial/telnet_codec.h"

#include <QTcpSocket>

#include <chrono>
#include <memory>
#include <optional>

// The serial line of a controller behind a serial device server, selected by its address
// ("rfc2217://HOST:PORT" or "tcp://HOST:PORT"). Open starts the connection and returns at
// once; the port tells OnConnected when it is ready, or why not, within the time-outs. An
// RFC 2217 port is ready once the server has confirmed the line settings asked for; a raw
// port once connected, its line settings being the server's. A raw port whose server opens
// with a Telnet command is told lost at once, its LastOpenError a BadAddress: the address
// names the wrong kind of port, and trying it again would not help. The port only connects
// out: it never listens. What it holds of the server's bytes is bounded whatever the server
// sends.

class NetworkPort final : public SerialPort {
public:
    static constexpr std::chrono::milliseconds kConnectTimeout{5000};
    static constexpr std::chrono::milliseconds kNegotiationTimeout{2000};
    // Received bytes kept for the reader: many replies' worth. A reader that does not keep up
    // loses the oldest.
    static constexpr qsizetype kReceiveLimit = 4096;

    // timer paces the time-outs; tests fire it by hand.
    explicit NetworkPort(std::unique_ptr<CycleTimer> timer = std::make_unique<QtCycleTimer>());
    ~NetworkPort() override;

    bool IsOpen() const override { return phase_ != Phase::Closed; }
    bool Open() override;
    void Close() override;
    OpenError LastOpenError() const override { return openError_; }
    bool Connecting() const override {
        return phase_ == Phase::Connecting || phase_ == Phase::Negotiating;
    }
    // A network port has no number in the menu's list.
    void SelectPort(int /*number*/) override { SelectPort(QString()); }
    void SelectPort(const QString& port) override { selection_ = port; }
    QString PortName() const override { return selection_; }
    PortInfo SelectedPortInfo() const override { return {selection_, {}, {}, {}}; }
    void RescanPorts() override {}
    bool SetOption(PortOption option, const QVariant& value) override;
    void WriteText(const QByteArray& text) override;
    QByteArray ReadAll() override;

    // Broken or overlong Telnet subnegotiations received since the port was opened.
    int ProtocolErrors() const { return decoder_.ProtocolErrors(); }
    // The server's bytes the port holds, in every buffer of its own.
    qsizetype BufferedBytes() const { return received_.size() + decoder_.PendingBytes(); }

private:
    enum class Phase { Closed, Connecting, Negotiating, Ready };

    bool Rfc2217() const { return address_ && address_->kind == NetworkAddress::Kind::Rfc2217; }
    void OnSocketConnected();
    void OnReadyRead();
    void OnSocketError(QAbstractSocket::SocketError error);
    void OnTimeOut();
    void BecomeReady();
    void FailConnecting(QString why);
    // Keeps the data for the reader, at most kReceiveLimit bytes.
    void Keep(const QByteArray& data);
    // Whether a raw connection's first bytes are a Telnet command: IAC and an option verb.
    bool OpensWithTelnet(const QByteArray& bytes);
    void RefuseTelnetServer();
    // Tells the listener from a fresh call stack, and not at all once the port was closed or
    // opened anew meanwhile.
    void Tell(std::function<void()> notify);

    std::unique_ptr<CycleTimer> timer_;
    QTcpSocket socket_;
    QString selection_;
    std::optional<NetworkAddress> address_;
    ComPortSettings settings_;
    std::optional<ComPortNegotiation> negotiation_;
    telnet::Decoder decoder_;
    Phase phase_ = Phase::Closed;
    OpenError openError_;
    QByteArray received_;
    // The first two bytes of a raw connection, to tell a Telnet server.
    QByteArray firstBytes_;
    qint64 receiveThreshold_ = 1;
    int openings_ = 0;
    bool lossTold_ = false;
};
