// The Telnet layer and the COM port option, byte by byte, with the bytes written out by hand
// and the server's side as ser2net 4.3 sends it.

#include "serial/telnet_codec.h"
#include "serial/com_port_negotiation.h"
#include "serial/network_address.h"

#include <gtest/gtest.h>

namespace {

using telnet::Command;

// Checks the Telnet byte layer and the COM port negotiation built on it against hand-written hex
// wire bytes. Escape doubles each 0xff on the way out. The Decoder splits a stream into data and
// Commands, and keeps state between calls so that commands cut into pieces still come out whole.
// ComPortNegotiation answers each decoded Command and moves from Pending to Ready or Failed. The
// last test covers the parser for the two network address schemes. Hex turns a string such as
// "fffb2c" into those three bytes.
QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Feeds the decoder one byte at a time, as a slow network might deliver it.
QByteArray DecodeByteByByte(const QByteArray& wire, std::vector<Command>& commands) {
    // One decoder lives across every call, so an IAC or a subnegotiation cut off at the end of one
    // byte must be held until the next call.
    telnet::Decoder decoder;
    QByteArray data;
    for (const char byte : wire) {
        data += decoder.Decode(QByteArray(1, byte), commands);
    }
    return data;
}

TEST(TelnetCodec, DataByteFFIsDoubledOnTheWayOutAndSingleOnTheWayIn) {
    const QByteArray frame = Hex("57ff00a8");  // a write frame with the word 0xff00
    const QByteArray wire = Hex("57ffff00a8");
    EXPECT_EQ(telnet::Escape(frame), wire);
    // Each of the two 0xff bytes is doubled on its own, giving four.
    EXPECT_EQ(telnet::Escape(Hex("ffff")), Hex("ffffffff"));

    std::vector<Command> commands;
    telnet::Decoder decoder;
    EXPECT_EQ(decoder.Decode(wire, commands), frame);
    // Fed one byte at a time, the first ff of a pair cannot be judged alone; the decoder must wait
    // for the second before it gives out a single data ff.
    EXPECT_EQ(DecodeByteByByte(Hex("ffffffff52"), commands), Hex("ffff52"));
    // No IAC IAC pair may ever be taken for a command.
    EXPECT_TRUE(commands.empty());
}

TEST(TelnetCodec, CommandsAmongDataAreTakenOutWholeEvenInPieces) {
    // data 41, IAC WILL ECHO, data ff (doubled), IAC SB 2c 65 00 00 4b 00 IAC SE, IAC NOP,
    // data 42, a subnegotiation whose value holds a doubled ff.
    const QByteArray wire =
        Hex("41fffb01ffffff"
            "fa2c6500004b00fff0"
            "fff142"
            "fffa2c65ffff00fff0");
    std::vector<Command> whole;
    telnet::Decoder decoder;
    // IAC NOP gives neither data nor a command, and the doubled ff gives one data ff, so only 41
    // ff 42 remain.
    EXPECT_EQ(decoder.Decode(wire, whole), Hex("41ff42"));
    // A payload starts after the option byte 2c and stops before IAC SE; in the second one the
    // escaped ff ff comes out as a single ff.
    const std::vector<Command> expected{{telnet::kWill, 1, {}},
                                        {telnet::kSb, telnet::kOptionComPort, Hex("6500004b00")},
                                        {telnet::kSb, telnet::kOptionComPort, Hex("65ff00")}};
    EXPECT_EQ(whole, expected);

    std::vector<Command> pieces;
    EXPECT_EQ(DecodeByteByByte(wire, pieces), Hex("41ff42"));
    EXPECT_EQ(pieces, expected);
}

TEST(TelnetCodec, InsideASubnegotiationOnlyIacSeEndsItAndAnythingElseBreaksIt) {
    // A payload of exactly the limit is still taken, while one byte more breaks the
    // subnegotiation.
    const QByteArray longest(telnet::kMaxSubnegotiation, 'p');
    const struct {
        const char* name;
        QByteArray wire;
        QByteArray data;
        std::vector<Command> commands;
        int errors;
    } cases[] = {
        // The 03 of a WILL inside must not become data, nor end the subnegotiation early.
        {"a command inside", Hex("fffa2c65fffb0341fff042"), Hex("42"), {}, 1},
        {"IAC IAC inside is a data 255",
         Hex("fffa2c65fffffff042"),
         Hex("42"),
         {{telnet::kSb, telnet::kOptionComPort, Hex("65ff")}},
         0},
        {"the longest payload taken",
         Hex("fffa2c") + longest + Hex("fff0"),
         {},
         {{telnet::kSb, telnet::kOptionComPort, longest}},
         0},
        {"one byte more dropped", Hex("fffa2c") + longest + "q" + Hex("fff043"), Hex("43"), {}, 1},
        {"an escaped 255 past the end dropped",
         Hex("fffa2c") + longest + Hex("fffffff043"),
         Hex("43"),
         {},
         1},
        {"each broken one counted once",
         Hex("fffa2cfffbfffdfff0fffa2c") + longest + longest + Hex("fff0"),
         {},
         {},
         2},
    };
    for (const auto& c : cases) {
        // Every case runs twice, once whole and once a byte per call, and must give the same data,
        // commands and error count.
        for (const bool byteByByte : {false, true}) {
            telnet::Decoder decoder;
            std::vector<Command> commands;
            QByteArray data;
            if (byteByByte) {
                for (const char byte : c.wire) {
                    data += decoder.Decode(QByteArray(1, byte), commands);
                }
            } else {
                data = decoder.Decode(c.wire, commands);
            }
            EXPECT_EQ(data, c.data) << c.name;
            EXPECT_EQ(commands, c.commands) << c.name;
            EXPECT_EQ(decoder.ProtocolErrors(), c.errors) << c.name;
            // Nothing may stay held after a case, whether its subnegotiation ended, broke or was
            // dropped.
            EXPECT_EQ(decoder.PendingBytes(), 0) << c.name;
        }
    }
}

// 64 chunks of 4096 bytes, 262144 in all, follow an unclosed IAC SB 2c, and the decoder must never
// hold more than the limit and must count this as a single error.
TEST(TelnetCodec, AnEndlessSubnegotiationHoldsNoMoreThanItsLimit) {
    telnet::Decoder decoder;
    std::vector<Command> commands;
    EXPECT_TRUE(decoder.Decode(Hex("fffa2c"), commands).isEmpty());
    const QByteArray chunk(4096, 'x');
    for (int i = 0; i < 64; ++i) {
        EXPECT_TRUE(decoder.Decode(chunk, commands).isEmpty());
        EXPECT_LE(decoder.PendingBytes(), telnet::kMaxSubnegotiation);
    }
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(decoder.ProtocolErrors(), 1);
}

TEST(TelnetCodec, SubnegotiationEscapesItsPayload) {
    // Payload 01 ff 00 00 ff: each ff is doubled, and the whole is framed by IAC SB 2c at the
    // front and IAC SE at the end.
    EXPECT_EQ(telnet::Subnegotiation(telnet::kOptionComPort, Hex("01ff0000ff")),
              Hex("fffa2c01ffff0000fffffff0"));
    EXPECT_EQ(telnet::OptionCommand(telnet::kWill, telnet::kOptionComPort), Hex("fffb2c"));
}

// Runs the server's bytes through a decoder and the negotiation; the client's answers.
QByteArray Serve(ComPortNegotiation& negotiation, const QByteArray& server) {
    // A fresh decoder serves each call, so a split between calls must fall between whole commands,
    // as it does with the seven-byte split further down.
    telnet::Decoder decoder;
    std::vector<Command> commands;
    decoder.Decode(server, commands);
    QByteArray answers;
    for (const Command& command : commands) {
        answers += negotiation.Handle(command);
    }
    return answers;
}

// What ser2net 4.3 sends when a client opens: WILL SGA, DO SGA, WILL ECHO, DONT ECHO,
// DO BINARY, WILL BINARY, DO COM-PORT-OPTION, DO SGA, a modem state notice.
const char* const kSer2netGreeting =
    "fffb03fffd03fffb01fffe01fffd00fffb00fffd2cfffd03fffa2c6b00fff0";
// Its confirmations of 19200 baud, 8 data bits, no parity, 1 stop bit, no flow control.
const char* const kSer2netConfirmations =
    "fffa2c6500004b00fff0fffa2c6608fff0fffa2c6701fff0fffa2c6801fff0fffa2c6901fff0";

TEST(ComPortNegotiation, AsksForTheLineSettingsOnceTheServerTakesTheOptionAndChecksTheAnswers) {
    // The client's first bytes offer and ask for BINARY and SGA, then offer the COM port option
    // 2c.
    EXPECT_EQ(ComPortNegotiation::Opening(), Hex("fffb00fffd00fffb03fffd03fffb2c"));
    const std::optional<ComPortSettings> settings = ComPortSettings::FromText("19200,N,8,1");
    ASSERT_TRUE(settings);
    ComPortNegotiation negotiation(*settings);
    // ECHO is declined; the settings follow DO COM-PORT-OPTION.
    EXPECT_EQ(Serve(negotiation, Hex(kSer2netGreeting)), Hex("fffe01"
                                                             "fffa2c0100004b00fff0"
                                                             "fffa2c0208fff0"
                                                             "fffa2c0301fff0"
                                                             "fffa2c0401fff0"
                                                             "fffa2c0501fff0"));
    // The requests are out but unconfirmed, so the line is not ready yet.
    EXPECT_EQ(negotiation.CurrentState(), ComPortNegotiation::State::Pending);
    // Confirmations need no reply; they only move the state on once all five match.
    EXPECT_TRUE(Serve(negotiation, Hex(kSer2netConfirmations)).isEmpty());
    EXPECT_EQ(negotiation.CurrentState(), ComPortNegotiation::State::Ready);
}

// 0x4b00 is 19200 and 0x2580 is 9600. In the other cases the confirmation is the right setting
// with the wrong number of value bytes: 8 or 2 where the baud rate takes 4, and 0 or 2 where data
// bits or flow control take 1.
TEST(ComPortNegotiation, AServerThatRefusesOrSetsOtherwiseFailsWithTheReason) {
    const struct {
        const char* server;
        const char* failure;
    } cases[] = {
        {"fffe2c", "the server refuses the COM port option (RFC 2217)"},
        {"fffd2cfffa2c6500002580fff0", "the server set baud rate 9600 where 19200 was asked for"},
        {"fffc2c", "the server refuses the COM port option (RFC 2217)"},
        {"fffd2cfffa2c6702fff0", "the server set parity 2 where 1 was asked for"},
        {"fffd2cfffa2c650000000000004b00fff0",
         "the server confirmed the baud rate with 8 value bytes instead of 4"},
        {"fffd2cfffa2c654b00fff0",
         "the server confirmed the baud rate with 2 value bytes instead of 4"},
        {"fffd2cfffa2c66fff0",
         "the server confirmed the data bits with 0 value bytes instead of 1"},
        {"fffd2cfffa2c690100fff0",
         "the server confirmed the flow control with 2 value bytes instead of 1"},
    };
    // Each case gets a fresh negotiation, so one failure cannot carry over into the next case.
    for (const auto& c : cases) {
        ComPortNegotiation negotiation(*ComPortSettings::FromText("19200,N,8,1"));
        Serve(negotiation, Hex(c.server));
        EXPECT_EQ(negotiation.CurrentState(), ComPortNegotiation::State::Failed) << c.server;
        EXPECT_EQ(negotiation.Failure(), QString::fromLatin1(c.failure));
    }
}

TEST(ComPortNegotiation, ConfirmationsCountOnlyOnceTheServerAgreedAndWasAsked) {
    ComPortNegotiation negotiation(*ComPortSettings::FromText("19200,N,8,1"));
    // Every confirmation before DO COM-PORT-OPTION is no answer to anything.
    EXPECT_TRUE(Serve(negotiation, Hex(kSer2netConfirmations)).isEmpty());
    EXPECT_EQ(negotiation.CurrentState(), ComPortNegotiation::State::Pending);
    // DO COM-PORT-OPTION is answered with the five setting requests, so the reply is not empty.
    EXPECT_FALSE(Serve(negotiation, Hex("fffd2c")).isEmpty());
    // Four of the five do not make a ready line.
    const QByteArray confirmations = Hex(kSer2netConfirmations);
    // The last seven bytes are the flow control confirmation, fffa2c6901fff0, so the first part
    // holds four of the five.
    Serve(negotiation, confirmations.left(confirmations.size() - 7));
    EXPECT_EQ(negotiation.CurrentState(), ComPortNegotiation::State::Pending);
    Serve(negotiation, confirmations.right(7));
    EXPECT_EQ(negotiation.CurrentState(), ComPortNegotiation::State::Ready);
}

TEST(NetworkAddress, OnlyCompleteAddressesOfTheTwoKindsAreTaken) {
    const auto rfc = ParseNetworkAddress("rfc2217://cabinet-7.local:2001");
    ASSERT_TRUE(rfc);
    EXPECT_EQ(rfc->kind, NetworkAddress::Kind::Rfc2217);
    EXPECT_EQ(rfc->host, "cabinet-7.local");
    EXPECT_EQ(rfc->port, 2001);
    // Text rebuilds the address in the form it was given.
    EXPECT_EQ(rfc->Text(), "rfc2217://cabinet-7.local:2001");
    const auto raw = ParseNetworkAddress("TCP://[::1]:4001");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->kind, NetworkAddress::Kind::RawTcp);
    // The scheme comes out in lower case and the IPv6 host keeps its brackets.
    EXPECT_EQ(raw->Text(), "tcp://[::1]:4001");

    // Each of these is refused: a missing port, an empty host, port 0 or 70000, a path, user info,
    // another scheme, a device path, and a host of digits only.
    for (const char* text : {"tcp://host", "tcp://:2001", "rfc2217://host:0",
                             "rfc2217://host:70000", "tcp://host:2001/x", "tcp://u@host:2001",
                             "telnet://host:23", "/dev/ttyUSB0", "tcp://52207:2001"}) {
        EXPECT_FALSE(ParseNetworkAddress(text)) << text;
    }
    // IsNetworkAddress looks at the form alone, so an address that fails to parse for want of a
    // port still counts.
    EXPECT_TRUE(IsNetworkAddress("tcp://host"));
    EXPECT_FALSE(IsNetworkAddress("/dev/ttyUSB0"));
}

}  // namespace
