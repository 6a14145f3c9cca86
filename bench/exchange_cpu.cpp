#include "bench/figure.h"

#include "monitor/link_monitor.h"
#include "protocol/link_events.h"
#include "protocol/protocol_constants.h"
#include "support/sim_fixture.h"

#include <ctime>

double WireMs(double bytes) {
    return 1000.0 * bytes / qx57::kBytesPerSecond;
}

namespace {

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

constexpr int kExchanges = 200'000;
// An exchange is a 4-byte frame out and a 4-byte reply in.
constexpr double kExchangeBytes = 8;

}  // namespace

// CPU time of the cycle per exchange, polling against the in-process simulator on virtual
// time, with the link monitor's models watching and recording. The simulator's own share is
// counted in, so the figure is an upper bound.
Figure ExchangeCpu() {
    SimBench bench;
    LinkEvents events([&bench] { return bench.clock.Now(); });
    LinkMonitor monitor(bench.params);
    monitor.StartRecording();
    events.Add(monitor);
    bench.cycle.SetObserver(&events);
    events.OnLinkEvent(LinkEvent::Of(LinkEventKind::PortOpened));
    int exchanges = 0;
    bench.link.OnReceive([&] {
        ++exchanges;
        bench.cycle.OnReceive();
    });
    bench.cycle.Start();
    bench.loop.RunUntil([&] { return exchanges >= 1000; }, 1'000'000);

    const double start = CpuMs();
    const int first = exchanges;
    while (exchanges - first < kExchanges && bench.loop.Step()) {
    }
    const double perExchange = (CpuMs() - start) / (exchanges - first);
    const double wire = WireMs(kExchangeBytes);
    return {"exchange_cpu", perExchange, "ms", wire, "ms", perExchange / wire};
}
