#pragma once

#include "protocol/serial_port.h"

#include <QList>
#include <QString>

#include <optional>

struct DiscoveredPort {
    QString portName;     // e.g. ttyUSB0
    PortInfo info;        // path, description, maker, USB serial number
    bool usbIds = false;  // the system reports USB vendor and product numbers for it
};

// The ports the Communication menu lists as ports 1..8, in menu order.
QList<DiscoveredPort> MenuPorts(QList<DiscoveredPort> found);

// The serial ports of the machine, numbered 1..8 as the Communication menu lists them.
class PortDiscovery {
public:
    static constexpr int kMaxPorts = 8;

    virtual ~PortDiscovery() = default;
    virtual void Refresh() = 0;
    virtual std::optional<DiscoveredPort> Port(int number) const = 0;
};

// The ports that QSerialPortInfo finds, in menu order.
class SystemPortDiscovery final : public PortDiscovery {
public:
    void Refresh() override;
    std::optional<DiscoveredPort> Port(int number) const override;

private:
    QList<DiscoveredPort> ports_;
};
