#include "bench/figure.h"

#include "protocol/communication_cycle.h"
#include "protocol/protocol_constants.h"
#include "protocol/qt_cycle_timer.h"
#include "serial/controller_line.h"
#include "serial/qt_serial_port.h"
#include "support/counting_port.h"
#include "support/fake_view.h"
#include "support/sim_process.h"

#include <QElapsedTimer>
#include <QEventLoop>

namespace {

constexpr int kTimeoutMs = 60'000;

}  // namespace

// Opens selection on serial, waits until a network port has connected, and reads every
// parameter. Wall time from the open until every row is read; negative when it failed.
double TimedFullRead(SerialPort& serial, const QString& selection, qint64& bytes) {
    ControllerModel controller;
    FakeView view;
    QtCycleTimer timer;
    CountingPort port(serial);
    CommunicationCycle cycle(controller, port, timer, view);
    QEventLoop loop;
    const auto allRead = [&] { return EveryRowRead(controller.Rows()); };
    port.OnReceive([&] {
        cycle.OnReceive();
        if (allRead()) {
            loop.quit();
        }
    });
    timer.OnTimeOut([&] { cycle.OnTimeOut(); });
    bool connected = true;
    serial.OnConnected([&](const QString& failure) {
        connected = failure.isEmpty();
        connected ? cycle.Start() : loop.quit();
    });

    QElapsedTimer wall;
    wall.start();
    double elapsed = -1;
    serial.SelectPort(selection);
    if (OpenControllerLine(port)) {
        if (!serial.Connecting()) {
            cycle.Start();
        }
        QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        elapsed = static_cast<double>(wall.nsecsElapsed()) / 1.0e6;
    }
    port.Close();
    serial.OnConnected(nullptr);
    bytes = port.Bytes();
    return allRead() && connected ? elapsed : -1;
}

namespace {

// One run: wall time from opening qx57-sim's pseudo-terminal, paced like a 19200-baud line,
// until every parameter has been read, beside the wire time of the bytes exchanged.
Figure FullReadOnce() {
    const SimProcess sim(PacedSimArguments());
    QtSerialPort serial;
    qint64 bytes = 0;
    const double elapsed = TimedFullRead(serial, sim.Path(), bytes);
    const double wire = WireMs(static_cast<double>(bytes));
    if (elapsed < 0) {
        return {"full_read", -1, "ms", wire, "ms", -1};
    }
    return {"full_read", elapsed, "ms", wire, "ms", elapsed / wire};
}

}  // namespace

Figure FullRead() {
    return MedianFigure(3, FullReadOnce);
}
