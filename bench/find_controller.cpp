#include "bench/figure.h"

#include "protocol/qt_cycle_timer.h"
#include "serial/port_control.h"
#include "serial/qt_serial_port.h"
#include "support/fake_menu.h"
#include "support/fake_view.h"
#include "support/pseudo_terminal.h"
#include "support/sim_process.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <memory>
#include <vector>

namespace {

constexpr int kPorts = 8;
constexpr double kAimMs = 1500;
constexpr int kTimeoutMs = 10'000;

// The ports listed as ports 1..8, as given.
class ListedPorts final : public PortDiscovery {
public:
    explicit ListedPorts(QStringList paths) : paths_(std::move(paths)) {}
    void Refresh() override {}
    std::optional<DiscoveredPort> Port(int number) const override {
        if (number < 1 || number > paths_.size()) {
            return std::nullopt;
        }
        const QString& path = paths_[number - 1];
        return DiscoveredPort{path.section('/', -2), {path, {}, {}, {}}, false};
    }

private:
    QStringList paths_;
};

// One run: time from the command until the port where the controller answers is open.
double FindOnce() {
    std::vector<std::unique_ptr<PseudoTerminal>> silent;
    QStringList paths;
    for (int i = 1; i < kPorts; ++i) {
        paths.append(silent.emplace_back(std::make_unique<PseudoTerminal>())->Path());
    }
    const SimProcess sim({QStringLiteral("--paced")});
    paths.append(sim.Path());

    ControllerModel controller;
    FakeView view;
    FakeMenu menu;
    QtCycleTimer timer;
    QtCycleTimer portTimer;
    QtSerialPort serial(std::make_unique<ListedPorts>(paths));
    PortControl control(
        controller, serial, timer, view, menu, [](const QString&) {}, portTimer,
        [] { return std::make_unique<QtSerialPort>(); });
    control.ScanPorts();

    QElapsedTimer wall;
    wall.start();
    control.FindController();
    const QDeadlineTimer deadline(kTimeoutMs);
    while (control.Searching() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1.0e6;
    const bool found = control.IsOpen() && serial.SelectedPortInfo().path == sim.Path();
    control.Shutdown();
    return found ? elapsed : -1;
}

}  // namespace

// Eight pseudo-terminals are listed and only the last is served by qx57-sim, paced like the
// real line; the aim is a result within 1.5 s however many ports stay silent. The median of a
// few runs, so one run disturbed by the rest of the machine does not decide the figure.
Figure FindController() {
    return MedianFigure(3, [] {
        const double ms = FindOnce();
        return Figure{"find_controller", ms, "ms", kAimMs, "ms", ms < 0 ? -1 : ms / kAimMs};
    });
}
