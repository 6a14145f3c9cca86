#include "serial/port_discovery.h"

#include <algorithm>

void SystemPortDiscovery::Refresh() {
    QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    std::sort(infos.begin(), infos.end(), [](const QSerialPortInfo& a, const QSerialPortInfo& b) {
        return a.portName() < b.portName();
    });
    ports_.clear();
    for (const QSerialPortInfo& info : infos) {
        if (ports_.size() == kMaxPorts) {
            break;
        }
        ports_.append({info.systemLocation(), info.portName(), info.description()});
    }
}

std::optional<DiscoveredPort> SystemPortDiscovery::Port(int number) const {
    if (number < 1 || number > ports_.size()) {
        return std::nullopt;
    }
    return ports_[number - 1];
}
