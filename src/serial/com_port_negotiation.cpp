/*
 * Runs the client side of the Telnet COM port option without touching a socket. It parses line
 * settings from text and opens with binary, suppress-go-ahead and COM port offers. Then it takes
 * server commands one by one from Handle. Once the server agrees to the COM port option, it sends
 * the five setting requests and checks each confirmation in CheckReply. It ends in Ready when all
 * five match, or in Failed with a reason, after which all further commands are ignored.
 */
#include "serial/com_port_negotiation.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace {

// Subnegotiation commands of the option, client to server; the server answers each with the
// same code plus 100 and the value it has set.
constexpr quint8 kSetBaudRate = 1;
constexpr quint8 kSetControl = 5;
constexpr quint8 kServerOffset = 100;

// Indexed like confirmed_ and the requests, by command code minus one.
const std::array<const char*, 5> kSettingNames{"baud rate", "data bits", "parity", "stop bits",
                                               "flow control"};

// Big-endian, four bytes: 19200 becomes 00 00 4B 00.
QByteArray Word(quint32 value) {
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
    }
    return bytes;
}

// Reads the bytes back big-endian. CheckReply passes it at most four bytes, after checking the
// length.
quint32 ValueOf(const QByteArray& bytes) {
    quint32 value = 0;
    for (const char byte : bytes) {
        value = (value << 8) | static_cast<quint8>(byte);
    }
    return value;
}

}  // namespace

std::optional<ComPortSettings> ComPortSettings::FromText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) {
        return std::nullopt;
    }
    bool baudOk = false;
    bool bitsOk = false;
    ComPortSettings settings;
    settings.baud = parts[0].trimmed().toUInt(&baudOk);
    const int dataBits = parts[2].trimmed().toInt(&bitsOk);
    // "N" gives 0, "O" 1 and "E" 2, stored as codes 1 to 3. Lower case is accepted.
    const int parity = QStringLiteral("NOE").indexOf(parts[1].trimmed().toUpper());
    const QString stop = parts[3].trimmed();
    // The length check is needed because indexOf alone would also accept "NO" or an empty field,
    // both found at position 0.
    if (!baudOk || !bitsOk || dataBits < 5 || dataBits > 8 || parts[1].trimmed().size() != 1 ||
        parity < 0 || (stop != QLatin1String("1") && stop != QLatin1String("2"))) {
        return std::nullopt;
    }
    settings.dataBits = static_cast<quint8>(dataBits);
    settings.parity = static_cast<quint8>(parity + 1);
    settings.stopBits = static_cast<quint8>(stop.toInt());
    return settings;
}

QByteArray ComPortNegotiation::Opening() {
    using namespace telnet;
    // The client offers COM port only with WILL; the server's DO for it is what triggers
    // SettingRequests in Handle.
    return OptionCommand(kWill, kOptionBinary) + OptionCommand(kDo, kOptionBinary) +
           OptionCommand(kWill, kOptionSuppressGoAhead) +
           OptionCommand(kDo, kOptionSuppressGoAhead) + OptionCommand(kWill, kOptionComPort);
}

QByteArray ComPortNegotiation::SettingRequests() const {
    const std::array<QByteArray, 5> values{Word(settings_.baud),
                                           QByteArray(1, static_cast<char>(settings_.dataBits)),
                                           QByteArray(1, static_cast<char>(settings_.parity)),
                                           QByteArray(1, static_cast<char>(settings_.stopBits)),
                                           QByteArray(1, static_cast<char>(settings_.control))};
    QByteArray requests;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Each request is its command code, 1 to 5, followed by the value, so the baud rate
        // request is 01 00 00 4B 00.
        requests += telnet::Subnegotiation(telnet::kOptionComPort,
                                           static_cast<char>(kSetBaudRate + i) + values[i]);
    }
    return requests;
}

QByteArray ComPortNegotiation::Handle(const telnet::Command& command) {
    using namespace telnet;
    // After Ready or Failed, every command is ignored and nothing is answered.
    if (state_ != State::Pending) {
        return {};
    }
    const bool ours = command.option == kOptionBinary || command.option == kOptionSuppressGoAhead ||
                      command.option == kOptionComPort;
    switch (command.verb) {
        case kDo:
            // Requests go out only for the first DO. A repeated DO for an option of ours is left
            // unanswered, and an unknown option is refused with WONT.
            if (command.option == kOptionComPort && !accepted_) {
                accepted_ = true;
                return SettingRequests();
            }
            return ours ? QByteArray() : OptionCommand(kWont, command.option);
        case kDont:
        case kWont:
            // A refusal of binary or suppress-go-ahead is tolerated; only losing the COM port
            // option fails the negotiation.
            if (command.option == kOptionComPort) {
                Fail(QCoreApplication::translate(
                    "Ports", "the server refuses the COM port option (RFC 2217)"));
            }
            return {};
        case kWill:
            return ours ? QByteArray() : OptionCommand(kDont, command.option);
        case kSb:
            // A confirmation means something only as the answer to our request, which goes
            // out once the server has agreed to the option.
            if (command.option == kOptionComPort && accepted_) {
                CheckReply(command.payload);
            }
            return {};
        default:
            return {};
    }
}

void ComPortNegotiation::CheckReply(const QByteArray& payload) {
    if (payload.isEmpty()) {
        return;
    }
    // Server replies carry the request code plus 100, so 101 to 105 map to 1 to 5. Any other first
    // byte falls outside that range and is skipped.
    const int code = static_cast<quint8>(payload[0]) - kServerOffset;
    if (code < kSetBaudRate || code > kSetControl) {
        return;  // line and modem state notices
    }
    const std::array<quint32, 5> wanted{settings_.baud, settings_.dataBits, settings_.parity,
                                        settings_.stopBits, settings_.control};
    const auto index = static_cast<std::size_t>(code - kSetBaudRate);
    // A confirmation of 9600 for a request of 19200 fails here with both numbers in the message; a
    // confirmation repeated for a setting already done just sets its flag again.
    const qsizetype length = code == kSetBaudRate ? 4 : 1;
    if (payload.size() - 1 != length) {
        Fail(QCoreApplication::translate(
                 "Ports", "the server confirmed the %1 with %2 value bytes instead of %3")
                 .arg(QLatin1String(kSettingNames[index]))
                 .arg(payload.size() - 1)
                 .arg(length));
        return;
    }
    const quint32 value = ValueOf(payload.mid(1));
    if (value != wanted[index]) {
        Fail(QCoreApplication::translate("Ports", "the server set %1 %2 where %3 was asked for")
                 .arg(QLatin1String(kSettingNames[index]))
                 .arg(value)
                 .arg(wanted[index]));
        return;
    }
    confirmed_[index] = true;
    // Ready needs all five settings confirmed, in any order.
    if (std::all_of(confirmed_.begin(), confirmed_.end(), [](bool done) { return done; })) {
        state_ = State::Ready;
    }
}

void ComPortNegotiation::Fail(const QString& why) {
    state_ = State::Failed;
    failure_ = why;
}
