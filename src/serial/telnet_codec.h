#pragma once

#include <QByteArray>

#include <vector>

// Telnet's framing of a byte stream: a data byte 0xFF travels doubled, and a byte 0xFF (IAC)
// otherwise starts a command. Our own few lines rather than libtelnet: a port to a controller
// needs the escaping, the four option verbs and subnegotiation only, and this way a test can
// feed the decoder byte by byte without a callback table.
namespace telnet {

inline constexpr quint8 kIac = 0xFF;
inline constexpr quint8 kDont = 0xFE;
inline constexpr quint8 kDo = 0xFD;
inline constexpr quint8 kWont = 0xFC;
inline constexpr quint8 kWill = 0xFB;
inline constexpr quint8 kSb = 0xFA;
inline constexpr quint8 kSe = 0xF0;

inline constexpr quint8 kOptionBinary = 0;
inline constexpr quint8 kOptionSuppressGoAhead = 3;
inline constexpr quint8 kOptionComPort = 44;

// A command received: an option verb (WILL, WONT, DO, DONT) with its option, or a
// subnegotiation (verb SB) with its option and the bytes between, unescaped. Other commands
// (NOP, go ahead, ...) carry no option and are dropped.
struct Command {
    quint8 verb = 0;
    quint8 option = 0;
    QByteArray payload;

    bool operator==(const Command&) const = default;
};

// Data as it goes on the wire: each 0xFF doubled.
QByteArray Escape(const QByteArray& data);
// IAC verb option.
QByteArray OptionCommand(quint8 verb, quint8 option);
// IAC SB option payload IAC SE, the payload escaped.
QByteArray Subnegotiation(quint8 option, const QByteArray& payload);

// Splits received bytes into data and commands. Keeps its place between calls, so a command
// or a doubled 0xFF may arrive in pieces.
class Decoder {
public:
    // The data bytes among received; the commands completed by them are appended to commands.
    QByteArray Decode(const QByteArray& received, std::vector<Command>& commands);

private:
    enum class State { Data, Iac, Option, Subnegotiation, SubnegotiationOption, SubnegotiationIac };

    State state_ = State::Data;
    Command pending_;
};

}  // namespace telnet
