#include "serial/port_discovery.h"

#include <QSerialPortInfo>

#include <algorithm>
#include <tuple>

namespace {

bool IsAdapter(const DiscoveredPort& port) {
    return port.usbIds || port.portName.startsWith(QLatin1String("ttyUSB")) ||
           port.portName.startsWith(QLatin1String("ttyACM"));
}

// A name as a person counts: ttyUSB2 comes before ttyUSB10.
std::tuple<QString, qulonglong, QString> NameKey(const QString& name) {
    qsizetype digits = name.size();
    while (digits > 0 && name[digits - 1].isDigit()) {
        --digits;
    }
    return {name.left(digits), name.mid(digits).toULongLong(), name};
}

}  // namespace

// The menu has room for eight ports. USB and ACM adapters come first because they are what a
// technician plugs in to reach the controller, while a PC may well have a dozen built-in ttyS
// ports that lead nowhere; in name order the adapter would fall behind them and out of the
// menu. Within each group, name order keeps the numbers steady from one scan to the next.
QList<DiscoveredPort> MenuPorts(QList<DiscoveredPort> found) {
    std::stable_sort(found.begin(), found.end(),
                     [](const DiscoveredPort& a, const DiscoveredPort& b) {
                         return std::make_tuple(!IsAdapter(a), NameKey(a.portName)) <
                                std::make_tuple(!IsAdapter(b), NameKey(b.portName));
                     });
    if (found.size() > PortDiscovery::kMaxPorts) {
        found.resize(PortDiscovery::kMaxPorts);
    }
    return found;
}

void SystemPortDiscovery::Refresh() {
    QList<DiscoveredPort> found;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        found.append(
            {info.portName(),
             {info.systemLocation(), info.description(), info.manufacturer(), info.serialNumber()},
             info.hasVendorIdentifier() && info.hasProductIdentifier()});
    }
    ports_ = MenuPorts(std::move(found));
}

std::optional<DiscoveredPort> SystemPortDiscovery::Port(int number) const {
    if (number < 1 || number > ports_.size()) {
        return std::nullopt;
    }
    return ports_[number - 1];
}
