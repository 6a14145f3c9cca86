/*
 * Keeps the port that was lost and, at each Look, rescans the listed ports on that port's own line
 * to find the same adapter; Start resets the look count that TimeUp reads, and Stop ends the wait.
 */
#include "serial/reconnect_watch.h"

#include "serial/port_discovery.h"

void ReconnectWatch::Start(const Opened& lost) {
    lost_ = lost;
    looks_ = 0;
}

std::optional<QString> ReconnectWatch::Look() {
    if (!lost_) {
        return std::nullopt;
    }
    ++looks_;
    if (!lost_->listed) {
        return lost_->selection;
    }
    SerialPort& port = *lost_->port;
    const PortInfo& wanted = lost_->info;
    port.RescanPorts();
    for (int number = 1; number <= PortDiscovery::kMaxPorts; ++number) {
        port.SelectPort(number);
        if (port.PortName().isEmpty()) {
            continue;
        }
        const PortInfo found = port.SelectedPortInfo();
        // Where the wanted port has no serial number, the path decides; each SelectPort here
        // leaves the line selecting that number.
        const bool same = wanted.serialNumber.isEmpty() ? found.path == wanted.path
                                                        : found.serialNumber == wanted.serialNumber;
        if (same) {
            return QString::number(number);
        }
    }
    return std::nullopt;
}
