#include "serial/qt_serial_port.h"

#include "serial/controller_line.h"
#include "support/pseudo_terminal.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

namespace {

QByteArray ReadFrom(int fd) {
    pollfd ready{fd, POLLIN, 0};
    QByteArray bytes;
    char buffer[64];
    while (::poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN) != 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        bytes.append(buffer, n);
    }
    return bytes;
}

}  // namespace

// A pseudo-terminal has no low-latency setting: the port opens without it and carries bytes
// both ways, and opens again after it was closed.
TEST(QtSerialPortLine, GoesOnWithoutLowLatencyWhereThePortHasNone) {
    PseudoTerminal pty;
    QtSerialPort port;
    port.SelectPort(pty.Path());
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(OpenControllerLine(port)) << round;
        EXPECT_FALSE(port.LowLatency());
        QByteArray received;
        port.OnReceive([&] { received += port.ReadAll(); });
        port.WriteText("AAAA");
        QByteArray sent;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            sent += ReadFrom(pty.Master());
            return sent.size() >= 4;
        }));
        EXPECT_EQ(sent, "AAAA");
        ASSERT_EQ(::write(pty.Master(), "M\x01\x07J", 4), 4);
        EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() >= 4; }));
        EXPECT_EQ(received, QByteArray("M\x01\x07J", 4));
        port.Close();
        EXPECT_FALSE(port.IsOpen());
    }
}

// The far end hangs up, as when the program serving a pseudo-terminal ends: the line is lost
// once, however often the driver reports it.
TEST(QtSerialPortLine, HangUpIsToldOnceAsALostLine) {
    auto pty = std::make_unique<PseudoTerminal>();
    QtSerialPort port;
    port.SelectPort(pty->Path());
    ASSERT_TRUE(OpenControllerLine(port));
    QStringList lost;
    port.OnLost([&](const QString& reason) {
        lost.append(reason);
        port.Close();
    });
    pty.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lost.isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(lost.size(), 1);
}

// Frames are written straight to the driver; when it is full (nobody reads the far end), what
// it does not take waits and goes out first, before the frames that follow, also once the
// driver has room again.
TEST(QtSerialPortLine, AFullDriverKeepsTheOrderOfTheBytes) {
    PseudoTerminal pty;
    QtSerialPort port;
    port.SelectPort(pty.Path());
    ASSERT_TRUE(OpenControllerLine(port));
    QByteArray expected;
    QByteArray sent;
    for (int n = 0; n < 100'000; ++n) {
        const char bytes[] = {static_cast<char>(n), static_cast<char>(n >> 8), 'M', 'J'};
        port.WriteText(QByteArray(bytes, sizeof bytes));
        expected += QByteArray(bytes, sizeof bytes);
        // Far more than a pseudo-terminal buffers, read now and then without a turn of the
        // event loop, so the driver has room while bytes still wait.
        if (n % 30'000 == 29'999) {
            sent += ReadFrom(pty.Master());
        }
    }
    EXPECT_TRUE(QTest::qWaitFor([&] {
        sent += ReadFrom(pty.Master());
        return sent.size() >= expected.size();
    }));
    EXPECT_EQ(sent.size(), expected.size());
    EXPECT_TRUE(sent == expected);
}
