#include "bench/figure.h"

#include "support/soak.h"
#include "support/window_soak.h"

#include <cstdio>

namespace {

const qint64 kExchanges = qEnvironmentVariableIntValue("VELTO_BENCH_EXCHANGES") > 0
                              ? qEnvironmentVariableIntValue("VELTO_BENCH_EXCHANGES")
                              : 100'000;
constexpr quint32 kSeed = 2026;
// Each costs a few seconds of reply time-outs; every other one the port is closed meanwhile.
constexpr int kSilences = 4;

}  // namespace

// Writes that reached the simulated controller although the user had not changed their row
// since the controller confirmed it, or with a word outside the row's limits that the
// controller did not hold already: over the scripted user working the real window for 100 000
// exchanges, and over the cycle soak with every fault on for as many.
Figure SoakUncheckedWrites() {
    WindowSoakPlan plan;
    plan.exchanges = kExchanges;
    plan.seed = kSeed;
    plan.faults = WindowLineFaults(kSeed);
    plan.silences = kSilences;
    const WindowSoakResult window = RunWindowSoak(plan);
    const SoakResult cycle = RunSoak(kExchanges, kSeed);
    for (const QString& report : window.reports) {
        std::fprintf(stderr, "soak_unchecked_writes: %s\n", qPrintable(report));
    }
    if (window.badSaves > 0) {
        std::fprintf(stderr, "soak_unchecked_writes: %d saves while silent replaced the file\n",
                     window.badSaves);
    }
    const double unchecked = window.uncheckedWrites + window.badSaves + cycle.uncheckedWrites;
    const auto writes = static_cast<double>(window.writes + cycle.writes);
    return {"soak_unchecked_writes",
            unchecked,
            "writes",
            0,
            "writes",
            writes > 0 ? unchecked / writes : 0};
}
