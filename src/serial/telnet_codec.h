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

// A subnegotiation longer than this is no COM port command (the longest carries a four-byte
// value) and is dropped unread, so that a server cannot make the decoder hold a stream.
inline constexpr int kMaxSubnegotiation = 64;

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
// or a doubled 0xFF may arrive in pieces. Inside a subnegotiation only IAC SE ends it and IAC
// IAC is a data 255 of its payload; any other IAC there, or a payload longer than
// kMaxSubnegotiation, is a protocol error: the subnegotiation is dropped when it ends.
class Decoder {
public:
    // The data bytes among received; the commands completed by them are appended to commands.
    QByteArray Decode(const QByteArray& received, std::vector<Command>& commands);

    // Malformed or overlong subnegotiations met so far.
    int ProtocolErrors() const { return protocolErrors_; }
    // Bytes of an unfinished subnegotiation held, at most kMaxSubnegotiation.
    qsizetype PendingBytes() const { return pending_.payload.size(); }

private:
    enum class State { Data, Iac, Option, Subnegotiation, SubnegotiationOption, SubnegotiationIac };

    void AppendToSubnegotiation(char byte);
    void BreakSubnegotiation();

    State state_ = State::Data;
    Command pending_;
    // The subnegotiation under way is broken and will be dropped at its IAC SE.
    bool broken_ = false;
    int protocolErrors_ = 0;
};

}  // namespace telnet
