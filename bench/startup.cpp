#include "bench/figure.h"

#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <vector>

namespace {

constexpr int kRuns = 7;

// Median wall time from starting the probe until it reports its first paint.
double MedianStartMs(const QString& kind) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QProcess probe;
        QElapsedTimer wall;
        wall.start();
        probe.start(QStringLiteral(STARTUP_PROBE_PATH), {kind});
        while (!probe.canReadLine() && probe.waitForReadyRead(10'000)) {
        }
        times.push_back(static_cast<double>(wall.nsecsElapsed()) / 1.0e6);
        probe.waitForFinished();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace

// Start-up of the main window beside a bare Qt window of the same tree.
Figure Startup() {
    const double bare = MedianStartMs(QStringLiteral("bare"));
    const double velto = MedianStartMs(QStringLiteral("velto"));
    return {"startup", velto, "ms", bare, "ms", velto / bare};
}
