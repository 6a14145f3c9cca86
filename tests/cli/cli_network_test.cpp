// velto-cli on controllers behind ser2net: what it reads and writes through an RFC 2217 port
// and a raw TCP port is what it reads straight from the pseudo-terminal.

#include "cli/cli_process.h"
#include "support/ser2net_process.h"
#include "support/sim_process.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The file's bytes, or an empty array when it cannot be opened, so a missing output file fails the
// comparison instead of stopping the test.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CliNetwork : public ::testing::Test {
protected:
    // Every test of the suite is skipped where ser2net is not installed; dir_ holds the files the
    // runs write and is removed with the fixture.
    void SetUp() override {
        if (!Ser2netProcess::Installed()) {
            GTEST_SKIP() << "ser2net is not installed";
        }
        ASSERT_TRUE(dir_.isValid());
    }
    QString File(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

// One simulator is read straight and two behind ser2net; a single velto-cli run reads all three
// into files named through {port}, and both network files must equal the direct one byte for byte.
TEST_F(CliNetwork, OneRunReadsLocalAndNetworkPortsAlike) {
    SimProcess local;
    SimProcess behindRfc2217;
    SimProcess behindRaw;
    Ser2netProcess server(behindRfc2217.Path(), behindRaw.Path());
    ASSERT_TRUE(server.Running());
    const CliOutcome run =
        RunCli({"read", "--port", local.Path(), "--port", server.Rfc2217Address(), "--port",
                server.RawAddress(), "-o", File("{port}.txt")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The name expected from {port} for a device path: without its first five characters, slashes
    // turned to underscores, e.g. /dev/pts/3 gives pts_3.txt.
    const QByteArray direct = Contents(File(local.Path().mid(5).replace('/', '_') + ".txt"));
    ASSERT_FALSE(direct.isEmpty()) << run.out.toStdString();
    const QString port = server.Rfc2217Address().section(':', -1);
    EXPECT_EQ(Contents(File("rfc2217_127.0.0.1_" + port + ".txt")), direct);
    EXPECT_EQ(Contents(File("tcp_127.0.0.1_" + server.RawAddress().section(':', -1) + ".txt")),
              direct);
}

// Manual speed 100 % is the word 0x00ff, whose 0xff the Telnet port carries doubled.
TEST_F(CliNetwork, WritesThroughEitherKindReachTheController) {
    QFile file(File("machine.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "Proportional gain (P):          200\r\n"
        "manual speed:                   100\r\n");
    file.close();
    // The same write goes first through the RFC 2217 address, then through the raw one, each on a
    // fresh simulator and ser2net, so both passes start from the value 49.8.
    for (const bool rfc2217 : {true, false}) {
        SimProcess sim;
        Ser2netProcess server(sim.Path());
        ASSERT_TRUE(server.Running());
        const QString address = rfc2217 ? server.Rfc2217Address() : server.RawAddress();
        const CliOutcome write = RunCli({"write", File("machine.txt"), "--port", address});
        EXPECT_EQ(write.exitCode, 0) << write.err.toStdString();
        EXPECT_TRUE(write.out.contains(QRegularExpression("manual speed: +49.8 -> 100 %")))
            << write.out.toStdString();

        // Reading back through the same address and straight from the pseudo-terminal must give
        // the same file, and the direct read must show 100, so the written word arrived undamaged.
        const CliOutcome network = RunCli({"read", "--port", address, "-o", File("network.txt")});
        const CliOutcome direct = RunCli({"read", "--port", sim.Path(), "-o", File("direct.txt")});
        EXPECT_EQ(network.exitCode, 0) << network.err.toStdString();
        EXPECT_EQ(direct.exitCode, 0) << direct.err.toStdString();
        EXPECT_EQ(Contents(File("network.txt")), Contents(File("direct.txt")));
        EXPECT_TRUE(QString::fromLatin1(Contents(File("direct.txt")))
                        .contains(QRegularExpression("manual speed: +100\r\n")))
            << address.toStdString();
    }
}

// ser2net's Telnet accepter doubles each reply byte 0xFF: through a raw address a read would
// work only while no reply held one.
TEST_F(CliNetwork, ARawAddressOnTheTelnetPortIsRefusedWithTheAddressToUse) {
    SimProcess sim;
    Ser2netProcess server(sim.Path());
    ASSERT_TRUE(server.Running());
    const QString telnet = server.Rfc2217Address();
    const QString raw = QStringLiteral("tcp://") + telnet.section(QStringLiteral("://"), 1);
    const CliOutcome run = RunCli({"read", "--port", raw});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_TRUE(run.err.endsWith(": the server speaks Telnet: use " + telnet + "\n"))
        << run.err.toStdString();
}

TEST_F(CliNetwork, AnUnreachableServerIsAPortNotAvailable) {
    // A port Ser2netProcess reports as free, where nothing listens, so the connection is refused;
    // exit code 4 is the port-not-available status.
    const QString address =
        QStringLiteral("rfc2217://127.0.0.1:%1").arg(Ser2netProcess::FreePort());
    const CliOutcome run = RunCli({"read", "--port", address});
    EXPECT_EQ(run.exitCode, 4);
    // The address once, at the start of the line.
    EXPECT_EQ(run.err.trimmed(), "velto-cli: " + address + ": cannot connect: connection refused");
}

}  // namespace
