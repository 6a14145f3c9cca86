#include "bench/figure.h"
#include "support/sim_process.h"

#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kPorts = 8;
constexpr int kTimeoutMs = 60'000;

// Wall time of velto-cli read on the given controllers, from process start to exit; negative
// when it failed.
double ReadMs(const std::vector<std::unique_ptr<SimProcess>>& sims) {
    QStringList arguments{QStringLiteral("read")};
    for (const auto& sim : sims) {
        arguments << QStringLiteral("--port") << sim->Path();
    }
    QProcess cli;
    cli.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer wall;
    wall.start();
    cli.start(QStringLiteral(VELTO_CLI_PATH), arguments);
    const bool done = cli.waitForFinished(kTimeoutMs);
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1.0e6;
    return done && cli.exitCode() == 0 ? elapsed : -1;
}

std::vector<std::unique_ptr<SimProcess>> Sims(int count) {
    std::vector<std::unique_ptr<SimProcess>> sims;
    for (int i = 0; i < count; ++i) {
        // The log counts the bytes exchanged.
        sims.push_back(
            std::make_unique<SimProcess>(PacedSimArguments() << QStringLiteral("--log")));
    }
    return sims;
}

}  // namespace

// velto-cli read from process start to exit, beside the wire time of the bytes exchanged
// (the median of a few runs, each on a fresh simulator).
Figure CliRead() {
    return MedianFigure(kRuns, [] {
        const auto sims = Sims(1);
        const double elapsed = ReadMs(sims);
        const double wire = WireMs(static_cast<double>(sims.front()->LineBytes()));
        if (elapsed < 0) {
            return Figure{"cli_read", -1, "ms", wire, "ms", -1};
        }
        return Figure{"cli_read", elapsed, "ms", wire, "ms", elapsed / wire};
    });
}

// Eight paced controllers read in one velto-cli run, beside one read alone.
Figure ParallelRead() {
    std::vector<double> alone;
    std::vector<double> together;
    for (int i = 0; i < kRuns; ++i) {
        alone.push_back(ReadMs(Sims(1)));
        together.push_back(ReadMs(Sims(kPorts)));
    }
    const auto failed = [](double ms) { return ms < 0; };
    if (std::any_of(alone.begin(), alone.end(), failed) ||
        std::any_of(together.begin(), together.end(), failed)) {
        return {"parallel_read", -1, "ms", -1, "ms", -1};
    }
    const double one = Median(alone);
    const double eight = Median(together);
    return {"parallel_read", eight, "ms", one, "ms", eight / one};
}
