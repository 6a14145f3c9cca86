#include "bench/figure.h"

#include "monitor/link_monitor.h"
#include "protocol/link_events.h"
#include "protocol/protocol_constants.h"
#include "support/sim_fixture.h"

namespace {

constexpr int kExchanges = 200'000;
// An exchange is a 4-byte frame out and a 4-byte reply in.
constexpr double kExchangeBytes = 8;

}  // namespace

// CPU time of the cycle per exchange, polling against the in-process simulator on virtual
// time, with the link monitor's models watching and recording. The simulator's own share is
// counted in, so the figure is an upper bound.
Figure ExchangeCpu() {
    SimBench bench;
    LinkEvents events(bench.controller, [&bench] { return bench.clock.Now(); });
    LinkMonitor monitor(bench.controller.Rows());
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

    const double start = ProcessCpuMs();
    const int first = exchanges;
    while (exchanges - first < kExchanges && bench.loop.Step()) {
    }
    const double perExchange = (ProcessCpuMs() - start) / (exchanges - first);
    const double wire = WireMs(kExchangeBytes);
    return {"exchange_cpu", perExchange, "ms", wire, "ms", perExchange / wire};
}
