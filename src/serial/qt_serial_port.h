#pragma once

#include "serial/port_discovery.h"
#include "protocol/serial_port.h"

#include <QSerialPort>

#include <memory>

// The serial line on QSerialPort. The receive notification follows a threshold, as the
// cycle expects: it comes once that many bytes wait, however the driver splits them.
class QtSerialPort final : public SerialPort {
public:
    explicit QtSerialPort(
        std::unique_ptr<PortDiscovery> discovery = std::make_unique<SystemPortDiscovery>());

    bool IsOpen() const override { return port_.isOpen(); }
    bool Open() override;
    void Close() override;
    void SelectPort(int number) override;
    void SelectPort(const QString& port) override;
    QString PortName() const override;
    void RescanPorts() override { discovery_->Refresh(); }
    bool SetOption(PortOption option, const QVariant& value) override;
    void WriteText(const QByteArray& text) override;
    QByteArray ReadAll() override { return port_.readAll(); }

private:
    bool ApplyLineSettings(const QString& settings);
    void OnReadyRead();
    void OnError(QSerialPort::SerialPortError error);

    std::unique_ptr<PortDiscovery> discovery_;
    QSerialPort port_;
    QString selectedLocation_;
    QString selectedName_;
    qint64 receiveThreshold_ = 1;
    bool dataTerminalReady_ = false;
};
