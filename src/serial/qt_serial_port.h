#pragma once

#include "protocol/serial_port.h"
#include "serial/port_discovery.h"

#include <QSerialPort>

#include <memory>
#include <optional>

// The serial line on QSerialPort. The receive notification follows a threshold, as the
// cycle expects: it comes once that many bytes wait, however the driver splits them.
class QtSerialPort final : public SerialPort {
public:
    explicit QtSerialPort(
        std::unique_ptr<PortDiscovery> discovery = std::make_unique<SystemPortDiscovery>());

    bool IsOpen() const override { return port_.isOpen(); }
    bool Open() override;
    void Close() override;
    OpenError LastOpenError() const override { return openError_; }
    void SelectPort(int number) override;
    void SelectPort(const QString& port) override;
    QString PortName() const override;
    PortInfo SelectedPortInfo() const override { return selected_; }
    void RescanPorts() override { discovery_->Refresh(); }
    bool SetOption(PortOption option, const QVariant& value) override;
    void WriteText(const QByteArray& text) override;
    // What waits, read at its size: readAll takes a 64 KiB buffer at every call, many times a
    // second.
    QByteArray ReadAll() override { return port_.read(port_.bytesAvailable()); }

    // Whether the driver took the low-latency mode when the port was opened.
    bool LowLatency() const { return lowLatencyFlagsBefore_.has_value(); }

private:
    bool ApplyLineSettings(const QString& settings);
    OpenError ErrorOfFailedOpen() const;
    void RequestLowLatency();
    void RestoreLatency();
    void OnReadyRead();
    void OnError(QSerialPort::SerialPortError error);

    std::unique_ptr<PortDiscovery> discovery_;
    QSerialPort port_;
    PortInfo selected_;
    QString selectedName_;
    OpenError openError_;
    qint64 receiveThreshold_ = 1;
    bool dataTerminalReady_ = false;
    int openings_ = 0;
    bool lossTold_ = false;
    // The driver's flags before the low-latency mode was set, to put back on close.
    std::optional<int> lowLatencyFlagsBefore_;
};
