#pragma once

#include "serial/telnet_codec.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

// The line settings a Telnet COM port server is asked for, in the option's own codes.
struct ComPortSettings {
    quint32 baud = 19200;
    quint8 dataBits = 8;
    quint8 parity = 1;    // 1 none, 2 odd, 3 even
    quint8 stopBits = 1;  // 1 one, 2 two
    quint8 control = 1;   // 1 no flow control

    // From the text "baud,parity,data bits,stop bits", e.g. "19200,N,8,1"; nothing when the
    // text is not such.
    static std::optional<ComPortSettings> FromText(const QString& text);
};

// The client's side of the Telnet COM port option (RFC 2217): offers the option with binary
// transfer, asks for each line setting once the server takes the option, and checks that the
// server confirms every setting as asked: the value's exact length (four bytes for the baud
// rate, one for the others) and the value itself. A confirmation before the server agreed to
// the option answers no request of ours and is ignored. Knows no socket: it takes the
// commands the decoder found and gives the bytes to send.
class ComPortNegotiation {
public:
    enum class State { Pending, Ready, Failed };

    explicit ComPortNegotiation(const ComPortSettings& settings) : settings_(settings) {}

    // What the client sends first.
    static QByteArray Opening();
    // Takes one command from the server; returns the answer to send, often nothing.
    QByteArray Handle(const telnet::Command& command);

    State CurrentState() const { return state_; }
    // Why it failed, for the user.
    const QString& Failure() const { return failure_; }

private:
    QByteArray SettingRequests() const;
    void CheckReply(const QByteArray& payload);
    void Fail(const QString& why);

    ComPortSettings settings_;
    State state_ = State::Pending;
    QString failure_;
    bool accepted_ = false;            // the server agreed to the option and our requests went out
    std::array<bool, 5> confirmed_{};  // baud, data bits, parity, stop bits, flow control
};
