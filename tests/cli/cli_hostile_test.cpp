// velto-cli's jobs against servers that misbehave, in the test's own event loop: a line that
// damages replies ends with the reason instead of running on, and a raw address on a Telnet
// server is refused at once.

#include "cli/cli_process.h"
#include "cli/controller_session.h"
#include "cli/read_job.h"
#include "cli/write_job.h"
#include "files/parameter_file_io.h"
#include "params/param_defs.h"
#include "support/hostile_server.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace std::chrono_literals;

// Runs a job on the session until it ends; its result.
std::optional<PortResult> RunJob(PortJob& job, const std::optional<PortResult>& result) {
    job.Start();
    HostileServer::RunUntil([&] { return result.has_value(); }, 30'000);
    return result;
}

// A server that passes the controller's replies on Telnet-escaped, without ever saying it
// speaks Telnet: every reply that holds a byte 0xFF arrives one byte too long.
TEST(CliStall, AReadWhoseRepliesAreDamagedEndsWithTheReason) {
    HostileServer server;
    server.onReceive = HostileServer::Controller(true);
    ControllerSession session(server.Address("tcp"));
    std::optional<PortResult> result;
    ReadJob job(session, {}, [&](const PortResult& done) { result = done; });
    job.SetStallLimit(2s);
    ASSERT_TRUE(RunJob(job, result));
    EXPECT_EQ(result->status, ExitStatus::NoAnswer);
    EXPECT_TRUE(result->error.startsWith("the controller's replies are damaged: "))
        << result->error.toStdString();
    EXPECT_TRUE(result->error.endsWith(" bad check bytes")) << result->error.toStdString();
    EXPECT_FALSE(session.Model().EveryRowRead());
}

// The server passes the first write on to the controller, with its acknowledgement, and
// closes: the value may be held though never read back, the other one never went out.
TEST(CliLostWrite, TheTableTellsAWrittenValueFromOneNotSent) {
    QTemporaryDir dir;
    QFile file(dir.filePath("two.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "Proportional gain (P):          200\r\n"
        "Current Limit:                  4\r\n");
    file.close();
    ParamTable params;
    InitParamDefs(params);
    const LoadedFile loaded = LoadParameterFile(file.fileName(), params);
    ASSERT_TRUE(loaded.lines) << loaded.failure.toStdString();

    HostileServer server;
    const HostileServer::Handler controller = HostileServer::Controller(false);
    server.onReceive = [&](QTcpSocket& socket, const QByteArray& bytes) {
        controller(socket, bytes);
        if (bytes.startsWith('W')) {
            socket.disconnectFromHost();
        }
    };
    ControllerSession session(server.Address("tcp"));
    std::optional<PortResult> result;
    WriteJob job(session, *loaded.lines, false, [&](const PortResult& done) { result = done; });
    ASSERT_TRUE(RunJob(job, result));
    EXPECT_EQ(result->status, ExitStatus::PortNotAvailable);
    // The address is left to the start of the line, which names the port.
    EXPECT_EQ(result->error.toStdString(),
              "port is not available any more: the server closed the connection");
    ASSERT_EQ(result->lines.size(), 2);
    // The rows go out in the order the cycle visits them, so either may be the first.
    const bool gainFirst = result->lines[0].contains("(written, not confirmed)");
    EXPECT_TRUE(result->lines[gainFirst ? 0 : 1].endsWith("(written, not confirmed)"))
        << result->lines.join('\n').toStdString();
    EXPECT_TRUE(result->lines[gainFirst ? 1 : 0].endsWith("(not sent)"))
        << result->lines.join('\n').toStdString();
}

// What ser2net's telnet accepters send as a client connects: WILL SGA, DO SGA, WILL ECHO.
TEST(CliNetworkKind, ARawAddressOnATelnetServerIsRefusedAtOnce) {
    HostileServer server;
    server.onConnect = [](QTcpSocket& socket) {
        socket.write(QByteArray::fromHex("fffb03fffd03fffb01"));
    };
    server.onReceive = HostileServer::Controller(true);
    const CliOutcome run = RunCli({"read", "--port", server.Address("tcp")});
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_EQ(run.err.trimmed(), "velto-cli: " + server.Address("tcp") +
                                     ": cannot connect: the server speaks Telnet: use " +
                                     server.Address("rfc2217"));
    EXPECT_TRUE(run.out.isEmpty());
}

}  // namespace
