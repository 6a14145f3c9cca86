/*
 * Starts the qx57-sim program, which prints the path of its pseudo-terminal on its first line, and
 * opens that path through QtSerialPort with the controller's line settings. One test checks the
 * raw greeting echo. The other runs the full CommunicationCycle over the link until every row has
 * been read. TearDown closes the port before it stops the program.
 */
#include "protocol/communication_cycle.h"
#include "protocol/protocol_constants.h"
#include "protocol/qt_cycle_timer.h"
#include "serial/qt_serial_port.h"
#include "support/fake_view.h"
#include "support/scoped_locale.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// qx57-sim as a separate program on a pseudo-terminal, opened through the program's own
// QSerialPort implementation.
class Qx57SimProgram : public ::testing::Test {
protected:
    void SetUp() override {
        sim_.start(QStringLiteral(QX57_SIM_PATH), {});
        ASSERT_TRUE(sim_.waitForStarted());
        // The path appears only once the simulator has created its terminal, so the test waits up
        // to 5 s for that line.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim_.canReadLine(); }, 5000));
        path_ = QString::fromLocal8Bit(sim_.readLine()).trimmed();
        ASSERT_TRUE(path_.startsWith("/dev/"));
        port_.SelectPort(path_);
        ASSERT_TRUE(port_.SetOption(PortOption::LineSettings, qx57::kLineSettings));
        // A threshold of 4 matches the size of a frame.
        ASSERT_TRUE(port_.SetOption(PortOption::ReceiveThreshold, 4));
        ASSERT_TRUE(port_.Open());
    }
    void TearDown() override {
        port_.Close();
        sim_.terminate();
        sim_.waitForFinished();
    }

    QProcess sim_;
    QString path_;
    QtSerialPort port_;
};

TEST_F(Qx57SimProgram, AnswersTheGreetingAt19200) {
    QByteArray received;
    port_.OnReceive([&] { received += port_.ReadAll(); });
    port_.WriteText("AAAA");
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() >= 4; }, 5000));
    EXPECT_EQ(received, "AAAA");
}

TEST_F(Qx57SimProgram, CycleReadsEveryParameter) {
    // The texts compared below are formatted by the current locale, so it is fixed to English
    // here.
    const ScopedLocale locale(ScopedLocale::English());
    ControllerModel controller;
    FakeView view;
    QtCycleTimer timer;
    CommunicationCycle cycle(controller, port_, timer, view);
    // The cycle's receive and timeout handlers are wired to the real port and a real timer.
    port_.OnReceive([&] { cycle.OnReceive(); });
    timer.OnTimeOut([&] { cycle.OnTimeOut(); });
    cycle.Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return EveryRowRead(controller.Rows()); }, 20000));
    // The eight version digits, 07364118, are shown split into 07364-118.
    EXPECT_EQ(controller.Text(kRowVersion), "07364-118");
    // Row 4 reads 1024 at 10.24 per %, which shows as 100.
    EXPECT_EQ(controller.Text(4), "100");
    EXPECT_EQ(controller.Text(16), "12345");
}
