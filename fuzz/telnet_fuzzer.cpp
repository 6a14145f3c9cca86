// A COM port server's bytes in arbitrary chunks, through the Telnet decoder and the client's
// side of the COM port option, with line settings of the input's choosing. Never more data
// out than bytes in, never more than one subnegotiation's limit held, and a ready line only
// once every setting was confirmed exactly as asked, after the server agreed to the option.

#include "serial/com_port_negotiation.h"
#include "serial/telnet_codec.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

// Names the invariant that broke, by its line.
void Require(bool holds, unsigned line = __builtin_LINE()) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken at line %u\n", line);
        std::abort();
    }
}

QByteArray Word(quint32 value) {
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    ComPortSettings settings;
    settings.baud = input.PickValueInArray<quint32>({19200, 9600, 115200, 0xFFFFFFFF});
    settings.dataBits = input.ConsumeIntegralInRange<quint8>(5, 8);
    settings.parity = input.ConsumeIntegralInRange<quint8>(1, 3);
    settings.stopBits = input.ConsumeIntegralInRange<quint8>(1, 2);
    // The confirmations that may make the line ready, as the server sends them unescaped.
    const auto one = [](quint8 value) { return QByteArray(1, static_cast<char>(value)); };
    const std::array<QByteArray, 5> exact{
        one(101) + Word(settings.baud), one(102) + one(settings.dataBits),
        one(103) + one(settings.parity), one(104) + one(settings.stopBits),
        one(105) + one(settings.control)};

    telnet::Decoder decoder;
    ComPortNegotiation negotiation(settings);
    bool asked = false;
    std::array<bool, 5> confirmed{};
    bool failed = false;
    qsizetype in = 0;
    qsizetype out = 0;
    while (input.remaining_bytes() > 0) {
        const QByteArray chunk = QByteArray::fromStdString(
            input.ConsumeBytesAsString(input.ConsumeIntegralInRange<size_t>(1, 64)));
        std::vector<telnet::Command> commands;
        const QByteArray received = decoder.Decode(chunk, commands);
        in += chunk.size();
        out += received.size();
        Require(received.size() <= chunk.size() && out <= in);
        Require(decoder.PendingBytes() <= telnet::kMaxSubnegotiation);
        for (const telnet::Command& command : commands) {
            Require(command.payload.size() <= telnet::kMaxSubnegotiation);
            if (asked && command.verb == telnet::kSb && command.option == telnet::kOptionComPort) {
                for (std::size_t i = 0; i < exact.size(); ++i) {
                    confirmed[i] = confirmed[i] || command.payload == exact[i];
                }
            }
            const QByteArray answer = negotiation.Handle(command);
            Require(answer.size() <= 64);
            // The requests go out once, as the server agrees to the option.
            if (answer.contains(
                    telnet::Subnegotiation(telnet::kOptionComPort, one(1) + Word(settings.baud)))) {
                Require(!asked && command.verb == telnet::kDo &&
                        command.option == telnet::kOptionComPort);
                asked = true;
            }
            switch (negotiation.CurrentState()) {
                case ComPortNegotiation::State::Ready:
                    Require(!failed && asked);
                    for (const bool done : confirmed) {
                        Require(done);
                    }
                    break;
                case ComPortNegotiation::State::Failed:
                    Require(!negotiation.Failure().isEmpty());
                    failed = true;
                    break;
                case ComPortNegotiation::State::Pending:
                    Require(!failed);
                    break;
            }
        }
    }
    // Whatever came before, escaped data comes through a fresh decoder unchanged.
    const QByteArray payload = QByteArray(reinterpret_cast<const char*>(data),
                                          static_cast<qsizetype>(std::min<size_t>(size, 64)));
    telnet::Decoder fresh;
    std::vector<telnet::Command> none;
    Require(fresh.Decode(telnet::Escape(payload), none) == payload && none.empty());
    return 0;
}
