#include "bench/figure.h"

#include "params/param_defs.h"
#include "protocol/communication_cycle.h"
#include "protocol/protocol_constants.h"
#include "protocol/qt_cycle_timer.h"
#include "protocol/read_state.h"
#include "serial/qt_serial_port.h"
#include "support/counting_port.h"
#include "support/fake_view.h"
#include "support/sim_process.h"

#include <QElapsedTimer>
#include <QEventLoop>

namespace {

constexpr int kTimeoutMs = 60'000;

}  // namespace

namespace {

// One run: wall time from opening qx57-sim's pseudo-terminal, paced like a 19200-baud line,
// until every parameter has been read, beside the wire time of the bytes exchanged.
Figure FullReadOnce() {
    const SimProcess sim(PacedSimArguments());

    ParamTable params;
    InitParamDefs(params);
    LinkState state;
    FakeView view(params);
    QtCycleTimer timer;
    QtSerialPort serial;
    CountingPort port(serial);
    CommunicationCycle cycle(params, state, port, timer, view);
    QEventLoop loop;
    const auto allRead = [&] { return EveryRowRead(params); };
    port.OnReceive([&] {
        cycle.OnReceive();
        if (allRead()) {
            loop.quit();
        }
    });
    timer.OnTimeOut([&] { cycle.OnTimeOut(); });

    QElapsedTimer wall;
    wall.start();
    port.SelectPort(sim.Path());
    port.SetOption(PortOption::LineSettings, QString::fromLatin1(qx57::kLineSettings));
    port.SetOption(PortOption::ReceiveThreshold, 4);
    double elapsed = -1;
    if (port.Open()) {
        cycle.Start();
        QTimer::singleShot(kTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        elapsed = static_cast<double>(wall.nsecsElapsed()) / 1.0e6;
    }
    port.Close();
    const double wire = WireMs(static_cast<double>(port.Bytes()));
    if (!allRead() || elapsed < 0) {
        return {"full_read", -1, "ms", wire, "ms", -1};
    }
    return {"full_read", elapsed, "ms", wire, "ms", elapsed / wire};
}

}  // namespace

Figure FullRead() {
    return MedianFigure(3, FullReadOnce);
}
