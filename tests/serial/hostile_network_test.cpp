// The network port against a server that misbehaves on purpose, in the test's own event loop:
// floods, a subnegotiation without end, resets, wrong confirmations and a Telnet server
// behind a raw address. The port's buffers stay bounded and every case ends with a reason.

#include "protocol/protocol_constants.h"
#include "serial/controller_line.h"
#include "serial/network_port.h"
#include "serial/port_control.h"
#include "sim/virtual_time.h"
#include "support/fake_menu.h"
#include "support/fake_view.h"
#include "support/hostile_server.h"
#include "support/script_port.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

class HostileNetwork : public ::testing::Test {
protected:
    void SetUp() override {
        auto timer = std::make_unique<VirtualTimer>(clock_);
        timer_ = timer.get();
        port_ = std::make_unique<NetworkPort>(std::move(timer));
        port_->OnConnected([this](const QString& failure) { connected_ = failure; });
        port_->OnLost([this](const QString& reason) { lost_ = reason; });
    }

    bool Open(const QString& scheme) {
        port_->SelectPort(server_.Address(scheme));
        return OpenControllerLine(*port_);
    }
    // The answer to the connection: empty when ready, else the failure.
    QString Connected() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return connected_.has_value(); }, 5000));
        return connected_.value_or(QStringLiteral("(no answer)"));
    }
    // Opens an RFC 2217 port on a server that confirms every setting.
    void OpenReady() {
        server_.onReceive = HostileServer::Rfc2217();
        ASSERT_TRUE(Open("rfc2217"));
        ASSERT_EQ(Connected(), QString());
    }
    // Runs the loop until done holds, noting the most bytes the port held meanwhile.
    bool RunWatching(const std::function<bool()>& done, int ms = 60'000) {
        return HostileServer::RunUntil(
            [&] {
                most_ = std::max(most_, port_->BufferedBytes());
                return done();
            },
            ms);
    }
    // Sends head, then floods the client with total bytes; true once all are on their way.
    bool Flood(const QByteArray& head, const QByteArray& chunk, qint64 total) {
        server_.Client()->write(head);
        server_.Flood(*server_.Client(), chunk, total);
        return RunWatching(
            [&] { return server_.Flooded() == total && server_.Client()->bytesToWrite() == 0; });
    }

    HostileServer server_;
    VirtualClock clock_;
    VirtualTimer* timer_ = nullptr;
    std::unique_ptr<NetworkPort> port_;
    std::optional<QString> connected_;
    std::optional<QString> lost_;
    qsizetype most_ = 0;
};

constexpr qint64 k64MiB = 64LL * 1024 * 1024;

TEST_F(HostileNetwork, ASubnegotiationWithoutEndIsDroppedWhileTheBuffersStayFlat) {
    OpenReady();
    QByteArray read;
    port_->OnReceive([&] { read += port_->ReadAll(); });
    // IAC SB COM-PORT-OPTION, then 64 MiB with neither IAC nor SE, then its end and a reply:
    // the bytes come in order, so the reply comes after the port has seen the whole flood.
    ASSERT_TRUE(Flood(Hex("fffa2c"), QByteArray(64 * 1024, 'x'), k64MiB));
    server_.Client()->write(Hex("fff0") + qx57::kGreeting.toBytes());
    ASSERT_TRUE(RunWatching([&] { return !read.isEmpty(); }, 5000));
    EXPECT_LE(most_, telnet::kMaxSubnegotiation);
    EXPECT_EQ(read, qx57::kGreeting.toBytes());
    EXPECT_EQ(port_->ProtocolErrors(), 1);
}

TEST_F(HostileNetwork, AFloodOfDataNobodyReadsKeepsOnlyTheNewestBytes) {
    OpenReady();
    ASSERT_TRUE(Flood({}, QByteArray(64 * 1024, 'd'), k64MiB));
    // A reader that comes late finds the newest bytes, the last of them the flood's end.
    QByteArray read;
    port_->OnReceive([&] { read = port_->ReadAll(); });
    server_.Client()->write("ende");
    ASSERT_TRUE(RunWatching([&] { return read.endsWith("ende"); }, 5000));
    EXPECT_LE(most_, NetworkPort::kReceiveLimit);
    EXPECT_LE(read.size(), NetworkPort::kReceiveLimit);
    port_->Close();
    EXPECT_EQ(port_->BufferedBytes(), 0);
}

TEST_F(HostileNetwork, DataDuringTheNegotiationIsNotKept) {
    // A server that chatters and never agrees: nothing of it waits for the controller's reader.
    constexpr qint64 kChatter = 8 * 1024 * 1024;
    server_.onConnect = [this](QTcpSocket& socket) {
        server_.Flood(socket, QByteArray(64 * 1024, 'n'), kChatter);
    };
    ASSERT_TRUE(Open("rfc2217"));
    ASSERT_TRUE(RunWatching(
        [this] { return server_.Flooded() == kChatter && server_.Client()->bytesToWrite() == 0; }));
    // A refusal behind the chatter: once it is read, so is everything before it.
    server_.Client()->write(Hex("fffe2c"));
    ASSERT_TRUE(RunWatching([this] { return connected_.has_value(); }, 5000));
    EXPECT_EQ(*connected_, "cannot connect to " + server_.Address("rfc2217") +
                               ": the server refuses the COM port option (RFC 2217)");
    EXPECT_EQ(most_, 0);
}

TEST_F(HostileNetwork, WrongConfirmationsFailTheConnectionWithTheReason) {
    const struct {
        const char* name;
        std::function<QByteArray(const QByteArray&)> confirm;
        const char* failure;
    } cases[] = {
        {"eight value bytes for the baud rate",
         [](const QByteArray& request) {
             return request[0] == 101 ? Hex("650000000000004b00") : request;
         },
         "the server confirmed the baud rate with 8 value bytes instead of 4"},
        {"a two-byte parity",
         [](const QByteArray& request) { return request[0] == 103 ? Hex("670100") : request; },
         "the server confirmed the parity with 2 value bytes instead of 1"},
        {"other stop bits",
         [](const QByteArray& request) { return request[0] == 104 ? Hex("6802") : request; },
         "the server set stop bits 2 where 1 was asked for"},
    };
    for (const auto& c : cases) {
        connected_.reset();
        server_.onReceive = HostileServer::Rfc2217(c.confirm);
        ASSERT_TRUE(Open("rfc2217"));
        EXPECT_EQ(Connected(), "cannot connect to " + server_.Address("rfc2217") + ": " + c.failure)
            << c.name;
        EXPECT_FALSE(port_->IsOpen());
    }
}

TEST_F(HostileNetwork, ConfirmationsBeforeTheServerAgreedDoNotCount) {
    // Every confirmation as the connection opens, unasked, the option never agreed; then DO
    // ECHO, whose refusal shows that the client has taken in all before it.
    server_.onConnect = [](QTcpSocket& socket) {
        socket.write(
            Hex("fffa2c6500004b00fff0fffa2c6608fff0fffa2c6701fff0fffa2c6801fff0"
                "fffa2c6901fff0fffd01"));
    };
    ASSERT_TRUE(Open("rfc2217"));
    ASSERT_TRUE(HostileServer::RunUntil(
        [this] { return server_.Received().endsWith(Hex("fffc01")); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(connected_.has_value());
    timer_->Fire();
    EXPECT_TRUE(Connected().contains("did not confirm the line settings"));
}

TEST_F(HostileNetwork, AResetEndsTheConnectionOrTheLink) {
    // Right after the server accepts: the system's socket tries again and again, and the
    // connection's time-out ends it.
    server_.onConnect = [](QTcpSocket& socket) { HostileServer::Reset(socket); };
    ASSERT_TRUE(Open("rfc2217"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return server_.Client() != nullptr; }, 5000));
    EXPECT_FALSE(connected_.has_value());
    timer_->Fire();
    EXPECT_EQ(Connected(),
              "cannot connect to " + server_.Address("rfc2217") + ": no connection within 5 s");

    // Once ready: a lost link, told once, and nothing written after it.
    server_.onConnect = nullptr;
    connected_.reset();
    OpenReady();
    HostileServer::Reset(*server_.Client());
    ASSERT_TRUE(QTest::qWaitFor([this] { return lost_.has_value(); }, 5000));
    EXPECT_EQ(lost_->toStdString(),
              (server_.Address("rfc2217") + ": the server closed the connection").toStdString());
    EXPECT_TRUE(port_->IsOpen());
    port_->Close();
}

// As ser2net's telnet accepters greet: WILL SGA, DO SGA, WILL ECHO.
const char* const kTelnetGreeting = "fffb03fffd03fffb01";

TEST_F(HostileNetwork, ARawAddressOnATelnetServerIsRefusedAtOnce) {
    server_.onConnect = [](QTcpSocket& socket) { socket.write(Hex(kTelnetGreeting)); };
    ASSERT_TRUE(Open("tcp"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return lost_.has_value(); }, 5000));
    EXPECT_EQ(*lost_, "cannot connect to " + server_.Address("tcp") +
                          ": the server speaks Telnet: use " + server_.Address("rfc2217"));
    EXPECT_EQ(port_->LastOpenError().kind, OpenError::Kind::BadAddress);
    EXPECT_TRUE(port_->ReadAll().isEmpty());
}

TEST_F(HostileNetwork, ARawServerWhoseFirstBytesAreDataIsNoTelnetServer) {
    // IAC IAC is an escaped data byte, IAC NOP no option verb: neither names Telnet.
    for (const char* first : {"ffff57", "fff1", "41fffb03"}) {
        lost_.reset();
        connected_.reset();
        server_.onConnect = [first](QTcpSocket& socket) { socket.write(Hex(first)); };
        ASSERT_TRUE(Open("tcp"));
        ASSERT_EQ(Connected(), QString());
        EXPECT_TRUE(QTest::qWaitFor([this] { return port_->BufferedBytes() > 0; }, 5000)) << first;
        EXPECT_FALSE(lost_.has_value()) << first;
        port_->Close();
    }
}

TEST_F(HostileNetwork, AnAddressOfNoHostIsRefusedBeforeConnecting) {
    const struct {
        const char* address;
        const char* failure;
    } cases[] = {
        {"rfc2217://host",
         "not a network port: rfc2217://host (write rfc2217://HOST:PORT or "
         "tcp://HOST:PORT)"},
        // The system would take 52207 as the IPv4 address 0.0.203.239.
        {"tcp://52207:2001",
         "not a network port: tcp://52207:2001 (a plain number is no host "
         "name or address: write rfc2217://HOST:PORT or tcp://HOST:PORT)"},
    };
    for (const auto& c : cases) {
        port_->SelectPort(c.address);
        EXPECT_FALSE(OpenControllerLine(*port_));
        EXPECT_EQ(OpenFailureText(*port_, c.address).toStdString(), c.failure);
        EXPECT_EQ(server_.Client(), nullptr);
    }
}

// The window's port control shows the refusal in the status line and waits for nothing.
TEST(HostileNetworkWindow, TheStatusLineNamesATelnetServerBehindARawAddress) {
    HostileServer server;
    server.onConnect = [](QTcpSocket& socket) { socket.write(Hex(kTelnetGreeting)); };
    ControllerModel model;
    FakeView view;
    VirtualClock clock;
    VirtualTimer timer{clock};
    VirtualTimer portTimer{clock};
    ScriptPort serial;
    FakeMenu menu;
    QStringList messages;
    PortControl control{model,     serial,
                        timer,     view,
                        menu,      [&](const QString& message) { messages.append(message); },
                        portTimer, [] { return std::make_unique<ScriptPort>(); }};
    control.OpenOtherPort(server.Address("tcp"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 5000));
    const QString refusal = "cannot connect to " + server.Address("tcp") +
                            ": the server speaks Telnet: use " + server.Address("rfc2217");
    EXPECT_EQ(messages, QStringList{refusal});
    EXPECT_EQ(view.status, refusal);
    EXPECT_FALSE(control.IsOpen());
    EXPECT_FALSE(portTimer.IsActive());
}

}  // namespace
