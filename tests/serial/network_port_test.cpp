// The network port against ser2net on loopback, in front of qx57-sim: both kinds of port,
// and every way a connection fails or ends.

#include "serial/network_port.h"
#include "protocol/protocol_constants.h"
#include "serial/controller_line.h"
#include "sim/virtual_time.h"
#include "support/ser2net_process.h"
#include "support/sim_process.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class NetworkPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Ser2netProcess::Installed()) {
            GTEST_SKIP() << "ser2net is not installed";
        }
        auto timer = std::make_unique<VirtualTimer>(clock_);
        timer_ = timer.get();
        port_ = std::make_unique<NetworkPort>(std::move(timer));
        port_->OnConnected([this](const QString& failure) { connected_ = failure; });
        port_->OnLost([this](const QString& reason) { lost_ = reason; });
        port_->OnReceive([this] { received_ += port_->ReadAll(); });
    }

    // Opens address as the program does; true when the port began connecting.
    bool Open(const QString& address) {
        port_->SelectPort(address);
        return OpenControllerLine(*port_);
    }
    // The answer to the connection: empty when ready, else the failure.
    QString Connected() {
        EXPECT_TRUE(QTest::qWaitFor([this] { return connected_.has_value(); }, 10'000));
        return connected_.value_or(QStringLiteral("(no answer)"));
    }

    VirtualClock clock_;
    VirtualTimer* timer_ = nullptr;
    std::unique_ptr<NetworkPort> port_;
    std::optional<QString> connected_;
    std::optional<QString> lost_;
    QByteArray received_;
};

TEST_F(NetworkPortTest, TheControllerAnswersThroughEitherKindOfPort) {
    // A controller behind each: ser2net may still be closing a device when the next connection
    // to it comes, and that connection then stays silent.
    SimProcess behindRfc2217;
    SimProcess behindRaw;
    Ser2netProcess server(behindRfc2217.Path(), behindRaw.Path());
    ASSERT_TRUE(server.Running());
    for (const QString& address : {server.Rfc2217Address(), server.RawAddress()}) {
        connected_.reset();
        received_.clear();
        ASSERT_TRUE(Open(address));
        EXPECT_TRUE(port_->Connecting());
        EXPECT_EQ(Connected(), QString()) << address.toStdString();
        EXPECT_FALSE(port_->Connecting());
        EXPECT_EQ(port_->PortName(), address);
        port_->WriteText(qx57::kGreeting.toBytes());
        EXPECT_TRUE(QTest::qWaitFor([this] { return received_.size() >= 4; }, 5000))
            << address.toStdString();
        port_->Close();
        EXPECT_FALSE(port_->IsOpen());
    }
}

TEST_F(NetworkPortTest, AConnectionThatCannotBeMadeNamesTheReason) {
    const QString nobody = QStringLiteral("127.0.0.1:%1").arg(Ser2netProcess::FreePort());
    const struct {
        QString address;
        QString failure;
    } cases[] = {
        {"rfc2217://" + nobody, "cannot connect to rfc2217://" + nobody + ": connection refused"},
        {"tcp://" + nobody, "cannot connect to tcp://" + nobody + ": connection refused"},
        {"tcp://no-such-host.invalid:2001",
         "cannot connect to tcp://no-such-host.invalid:2001: no such host"},
    };
    for (const auto& c : cases) {
        connected_.reset();
        ASSERT_TRUE(Open(c.address));
        EXPECT_EQ(Connected(), c.failure);
        EXPECT_FALSE(port_->IsOpen());
    }
}

TEST_F(NetworkPortTest, AnAddressThatIsNoneIsRefusedAtOnce) {
    port_->SelectPort(QStringLiteral("rfc2217://host"));
    EXPECT_FALSE(OpenControllerLine(*port_));
    EXPECT_EQ(OpenFailureText(*port_, QStringLiteral("rfc2217://host")),
              "not a network port: rfc2217://host (write rfc2217://HOST:PORT or tcp://HOST:PORT)");
}

TEST_F(NetworkPortTest, ServerThatDoesNotConnectInTimeFails) {
    // The time-out comes before the event loop has had a chance to connect.
    ASSERT_TRUE(Open(QStringLiteral("tcp://127.0.0.1:%1").arg(Ser2netProcess::FreePort())));
    EXPECT_EQ(timer_->Interval(), NetworkPort::kConnectTimeout);
    timer_->Fire();
    EXPECT_FALSE(port_->IsOpen());
    EXPECT_TRUE(Connected().endsWith(": no connection within 5 s"));
}

TEST_F(NetworkPortTest, Rfc2217AgainstARawPortEndsWhenTheNegotiationTimesOut) {
    SimProcess sim;
    Ser2netProcess server(sim.Path());
    ASSERT_TRUE(server.Running());
    ASSERT_TRUE(Open(server.RawAsRfc2217Address()));
    // Connected, the options offered: the raw port passes them to the line and never answers.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return timer_->Interval() == NetworkPort::kNegotiationTimeout; }, 5000));
    QTest::qWait(100);
    EXPECT_FALSE(connected_.has_value());
    timer_->Fire();
    EXPECT_EQ(Connected(), "cannot connect to " + server.RawAsRfc2217Address() +
                               ": the server did not confirm the line settings within 2 s (is "
                               "it a raw TCP port? then use tcp://)");
    EXPECT_FALSE(port_->IsOpen());
}

TEST_F(NetworkPortTest, AServerThatStopsIsALostPortNamingTheAddress) {
    SimProcess sim;
    Ser2netProcess server(sim.Path());
    ASSERT_TRUE(server.Running());
    ASSERT_TRUE(Open(server.Rfc2217Address()));
    ASSERT_EQ(Connected(), QString());
    server.Stop();
    ASSERT_TRUE(QTest::qWaitFor([this] { return lost_.has_value(); }, 5000));
    EXPECT_EQ(*lost_, server.Rfc2217Address() + ": the server closed the connection");
    // Told once; the port waits for its listener to close it and writes nothing meanwhile.
    EXPECT_TRUE(port_->IsOpen());
    port_->WriteText(qx57::kGreeting.toBytes());
    port_->Close();
    EXPECT_FALSE(port_->IsOpen());
}

}  // namespace
