#pragma once

#include <QList>
#include <QSerialPortInfo>
#include <QString>

#include <optional>

struct DiscoveredPort {
    QString systemLocation;  // the device to open, e.g. /dev/ttyUSB0
    QString portName;        // e.g. ttyUSB0
    QString description;     // e.g. the adapter's product name; may be empty
};

// The serial ports of the machine, numbered 1..8 as the Communication menu lists them.
class PortDiscovery {
public:
    static constexpr int kMaxPorts = 8;

    virtual ~PortDiscovery() = default;
    virtual void Refresh() = 0;
    virtual std::optional<DiscoveredPort> Port(int number) const = 0;
};

// The ports that QSerialPortInfo finds, in name order, the first eight of them.
class SystemPortDiscovery final : public PortDiscovery {
public:
    void Refresh() override;
    std::optional<DiscoveredPort> Port(int number) const override;

private:
    QList<DiscoveredPort> ports_;
};
