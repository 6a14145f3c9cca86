#include "bench/figure.h"

#include "serial/network_port.h"
#include "serial/qt_serial_port.h"
#include "support/ser2net_process.h"
#include "support/sim_process.h"

namespace {

constexpr int kRuns = 3;

}  // namespace

// A full read through ser2net's RFC 2217 port on loopback, from the connection to the last
// row, against the same read straight from the pseudo-terminal, both on a simulator paced
// like a 19200-baud line: what the network and the Telnet layer add (the median of a few
// pairs of runs).
Figure NetworkRead() {
    if (!Ser2netProcess::Installed()) {
        return {"network_read", -1, "ms", -1, "ms", -1};
    }
    return MedianFigure(kRuns, [] {
        const SimProcess sim(PacedSimArguments());
        qint64 bytes = 0;
        QtSerialPort direct;
        const double directMs = TimedFullRead(direct, sim.Path(), bytes);
        Ser2netProcess server(sim.Path());
        NetworkPort network;
        const double networkMs =
            server.Running() ? TimedFullRead(network, server.Rfc2217Address(), bytes) : -1;
        if (directMs < 0 || networkMs < 0) {
            return Figure{"network_read", -1, "ms", directMs, "ms", -1};
        }
        return Figure{"network_read", networkMs, "ms", directMs, "ms", networkMs / directMs};
    });
}
