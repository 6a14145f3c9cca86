#include "serial/telnet_codec.h"

namespace telnet {

QByteArray Escape(const QByteArray& data) {
    QByteArray escaped;
    escaped.reserve(data.size());
    for (const char byte : data) {
        escaped.append(byte);
        if (static_cast<quint8>(byte) == kIac) {
            escaped.append(byte);
        }
    }
    return escaped;
}

QByteArray OptionCommand(quint8 verb, quint8 option) {
    QByteArray command;
    command.append(static_cast<char>(kIac)).append(static_cast<char>(verb));
    return command.append(static_cast<char>(option));
}

QByteArray Subnegotiation(quint8 option, const QByteArray& payload) {
    QByteArray command = OptionCommand(kSb, option);
    command.append(Escape(payload));
    return command.append(static_cast<char>(kIac)).append(static_cast<char>(kSe));
}

QByteArray Decoder::Decode(const QByteArray& received, std::vector<Command>& commands) {
    QByteArray data;
    for (const char c : received) {
        const auto byte = static_cast<quint8>(c);
        switch (state_) {
            case State::Data:
                if (byte == kIac) {
                    state_ = State::Iac;
                } else {
                    data.append(c);
                }
                break;
            case State::Iac:
                if (byte == kIac) {
                    data.append(c);
                    state_ = State::Data;
                } else if (byte == kSb) {
                    pending_ = {kSb, 0, {}};
                    state_ = State::SubnegotiationOption;
                } else if (byte >= kWill && byte <= kDont) {
                    pending_ = {byte, 0, {}};
                    state_ = State::Option;
                } else {
                    state_ = State::Data;
                }
                break;
            case State::Option:
                pending_.option = byte;
                commands.push_back(pending_);
                state_ = State::Data;
                break;
            case State::SubnegotiationOption:
                pending_.option = byte;
                state_ = State::Subnegotiation;
                break;
            case State::Subnegotiation:
                if (byte == kIac) {
                    state_ = State::SubnegotiationIac;
                } else {
                    pending_.payload.append(c);
                }
                break;
            case State::SubnegotiationIac:
                if (byte == kIac) {
                    pending_.payload.append(c);
                    state_ = State::Subnegotiation;
                } else {
                    // IAC SE ends it; any other command inside breaks it off likewise.
                    commands.push_back(pending_);
                    state_ = State::Data;
                }
                break;
        }
    }
    return data;
}

}  // namespace telnet
