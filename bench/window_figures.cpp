#include "bench/figure.h"
#include "bench/window_bench.h"
#include "monitor/traffic_log.h"
#include "support/sim_process.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

#include <vector>

namespace {

constexpr int kConnectTimeoutMs = 60'000;
const int kCpuSeconds = qEnvironmentVariableIntValue("VELTO_BENCH_CPU_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("VELTO_BENCH_CPU_SECONDS")
                            : 10;
constexpr int kCpuRuns = 3;
constexpr int kSettleMs = 1000;

Figure WindowFullReadOnce() {
    const SimProcess sim(PacedSimArguments());
    WholeProgram program;
    program.OpenMonitor(0);
    // The user opens the port in windows already on the screen: their first layout and paint
    // are not part of the read.
    program.RunFor(kSettleMs);
    QElapsedTimer wall;
    wall.start();
    if (!program.Open(sim.Path()) ||
        !program.RunUntil([&] { return program.AllRead(); }, kConnectTimeoutMs)) {
        return {"window_full_read", -1, "ms", 0, "ms", -1};
    }
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1.0e6;
    const double wire = WireMs(static_cast<double>(program.bytes));
    return {"window_full_read", elapsed, "ms", wire, "ms", elapsed / wire};
}

}  // namespace

// The whole program, the link monitor open, from opening a pseudo-terminal served by qx57-sim
// until every field shows its value, beside the wire time of the bytes exchanged; the median
// of three runs.
Figure WindowFullRead() {
    return MedianFigure(3, WindowFullReadOnce);
}

// CPU time of the whole program, connected to qx57-sim and only polling, as a share of one
// core: with the link monitor closed, then open on each of its parts; each the median of
// kCpuRuns spans of kCpuSeconds, which VELTO_BENCH_CPU_SECONDS sets.
std::vector<Figure> WindowCpu() {
    const SimProcess sim(PacedSimArguments());
    WholeProgram program;
    std::vector<Figure> figures;
    if (!program.Open(sim.Path()) ||
        !program.RunUntil([&] { return program.AllRead(); }, kConnectTimeoutMs)) {
        return {{"window_cpu_closed", -1, "%", 1, "%", -1}};
    }
    const auto measure = [&](const char* name, double aim) {
        program.RunFor(kSettleMs);
        std::vector<double> shares;
        for (int run = 0; run < kCpuRuns; ++run) {
            const double cpu = ProcessCpuMs();
            QElapsedTimer wall;
            wall.start();
            program.RunFor(kCpuSeconds * 1000);
            shares.push_back(100.0 * (ProcessCpuMs() - cpu) / static_cast<double>(wall.elapsed()));
        }
        const double share = Median(shares);
        figures.push_back({name, share, "%", aim, "%", share / aim});
    };
    measure("window_cpu_closed", 1.0);
    const char* const parts[] = {"window_cpu_open_traffic", "window_cpu_open_figures",
                                 "window_cpu_open_trend"};
    for (int part = 0; part < 3; ++part) {
        program.OpenMonitor(part);
        measure(parts[part], 2.0);
    }
    return figures;
}

// Resident memory the link monitor adds to the whole program as the user runs it: the real
// window on the platform in use (xcb on an X display, offscreen without one), connected to
// qx57-sim, the monitor opened on its traffic part with an empty log and kept open until the
// log holds its 100 000 lines, against the program before the monitor was opened. The line is
// not paced, so that the log fills in a minute rather than in four.
Figure MonitorMemory() {
    const SimProcess sim;
    WholeProgram program;
    std::printf("# monitor_memory on the %s platform\n",
                qPrintable(QGuiApplication::platformName()));
    if (!program.Open(sim.Path()) ||
        !program.RunUntil([&] { return program.AllRead(); }, kConnectTimeoutMs)) {
        return {"monitor_memory", -1, "MiB", 32, "MiB", -1};
    }
    program.RunFor(500);
    const double before = ResidentMiB();
    program.OpenMonitor(0);
    const auto full = [&] { return program.TrafficLines() >= TrafficLog::kCapacity; };
    if (!program.RunUntil(full, 3'600'000)) {
        return {"monitor_memory", -1, "MiB", 32, "MiB", -1};
    }
    program.RunFor(1000);  // the traffic view catches up and draws
    const double growth = ResidentMiB() - before;
    return {"monitor_memory", growth, "MiB", 32, "MiB", growth / 32};
}
