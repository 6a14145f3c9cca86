/*
 * Builds the Telnet sequences that go out and splits incoming bytes with a state machine whose
 * state, pending command and broken flag carry over from one Decode call to the next. A command or
 * subnegotiation cut between two reads is finished by the later call.
 */
#include "serial/telnet_codec.h"

namespace telnet {

// Example: bytes 41 FF become 41 FF FF; the reserve covers the input size, and each 0xFF adds one
// more byte.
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

// Example: option 44 with payload 01 FF gives FF FA 2C 01 FF FF FF F0, the payload's 0xFF doubled
// and the closing IAC SE not.
QByteArray Subnegotiation(quint8 option, const QByteArray& payload) {
    QByteArray command = OptionCommand(kSb, option);
    command.append(Escape(payload));
    return command.append(static_cast<char>(kIac)).append(static_cast<char>(kSe));
}

QByteArray Decoder::Decode(const QByteArray& received, std::vector<Command>& commands) {
    QByteArray data;
    for (qsizetype i = 0; i < received.size(); ++i) {
        // Runs of plain data, and of a broken subnegotiation's bytes, are taken up to the next
        // IAC at once: a flood costs a scan, not a step per byte.
        if (state_ == State::Data || (state_ == State::Subnegotiation && broken_)) {
            // In a broken subnegotiation the bytes before the IAC are skipped unkept; i then lands
            // on the IAC, which the switch below handles.
            qsizetype end = received.indexOf(static_cast<char>(kIac), i);
            if (end < 0) {
                end = received.size();
            }
            if (state_ == State::Data) {
                data.append(received.constData() + i, end - i);
            }
            // No IAC left: the state stays as it is, so the next call goes on from here.
            if (end == received.size()) {
                break;
            }
            i = end;
        }
        const char c = received[i];
        const auto byte = static_cast<quint8>(c);
        switch (state_) {
            case State::Data:
                // The IAC itself is no data; the byte after it decides what follows.
                state_ = State::Iac;
                break;
            case State::Iac:
                if (byte == kIac) {
                    data.append(c);
                    state_ = State::Data;
                } else if (byte == kSb) {
                    pending_ = {kSb, 0, {}};
                    broken_ = false;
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
                    AppendToSubnegotiation(c);
                }
                break;
            case State::SubnegotiationIac:
                if (byte == kIac) {
                    AppendToSubnegotiation(c);
                    state_ = State::Subnegotiation;
                } else if (byte == kSe) {
                    // A broken subnegotiation ends here without a Command; pending_ is cleared
                    // either way.
                    if (!broken_) {
                        commands.push_back(pending_);
                    }
                    pending_ = {};
                    state_ = State::Data;
                } else {
                    // A command cannot stand inside a subnegotiation: neither it nor the bytes
                    // after it are taken, up to the IAC SE.
                    BreakSubnegotiation();
                    state_ = State::Subnegotiation;
                }
                break;
        }
    }
    return data;
}

void Decoder::AppendToSubnegotiation(char byte) {
    if (broken_) {
        return;
    }
    // Example: 64 payload bytes are kept, and the 65th breaks the subnegotiation.
    if (pending_.payload.size() >= kMaxSubnegotiation) {
        BreakSubnegotiation();
        return;
    }
    pending_.payload.append(byte);
}

void Decoder::BreakSubnegotiation() {
    if (!broken_) {
        broken_ = true;
        // Counted once per subnegotiation, however many faults it holds.
        ++protocolErrors_;
    }
    // The held bytes are let go at once, so PendingBytes falls to zero.
    pending_.payload = QByteArray();
}

}  // namespace telnet
