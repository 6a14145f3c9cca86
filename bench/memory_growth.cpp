#include "bench/figure.h"

#include "serial/qt_serial_port.h"
#include "sim/sim_link.h"
#include "ui/main_window.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

const qint64 kExchanges = qEnvironmentVariableIntValue("VELTO_BENCH_EXCHANGES") > 0
                              ? qEnvironmentVariableIntValue("VELTO_BENCH_EXCHANGES")
                              : 100'000;

}  // namespace

// Resident memory of the whole program, main window included, after polling the live values
// 100 000 times, minus right after connecting. The simulated line is unpaced so the run is
// short; every exchange still goes through the event loop, the cycle and the widgets.
Figure MemoryGrowth() {
    Qx57Model model;
    QElapsedTimer clock;
    clock.start();
    SimLink link(model, [&] { return clock.elapsed(); });
    QtSerialPort serial;
    frmConfigurator window(serial);
    window.show();
    qint64 exchanges = 0;
    model.SetLogger([&](Qx57Model::Direction direction, const QByteArray&) {
        exchanges += direction == Qx57Model::Direction::In ? 1 : 0;
    });
    link.StartLive();
    window.Ports().OpenDemo(link);

    QEventLoop loop;
    QTimer check;
    double connected = 0;
    qint64 start = 0;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (connected == 0 && EveryRowRead(window.Model().Rows())) {
            connected = ResidentMiB();
            start = exchanges;
        }
        if (connected > 0 && exchanges - start >= kExchanges) {
            loop.quit();
        }
    });
    check.start(10);
    QTimer::singleShot(600'000, &loop, &QEventLoop::quit);
    loop.exec();
    const double growth = ResidentMiB() - connected;
    return {"memory_growth", growth, "MiB", 1.0, "MiB", growth / 1.0};
}
