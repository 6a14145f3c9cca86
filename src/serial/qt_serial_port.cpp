#include "serial/qt_serial_port.h"

#include <QMetaObject>

namespace {

// "2" selects port 2; anything else names a device.
std::optional<int> PortNumber(const QString& port) {
    if (port.size() != 1 || !port[0].isDigit()) {
        return std::nullopt;
    }
    return port[0].digitValue();
}

}  // namespace

QtSerialPort::QtSerialPort(std::unique_ptr<PortDiscovery> discovery)
    : discovery_(std::move(discovery)) {
    QObject::connect(&port_, &QSerialPort::readyRead, [this] { OnReadyRead(); });
    QObject::connect(&port_, &QSerialPort::errorOccurred,
                     [this](QSerialPort::SerialPortError error) { OnError(error); });
}

bool QtSerialPort::Open() {
    if (selectedLocation_.isEmpty()) {
        return false;
    }
    port_.setPortName(selectedLocation_);
    if (!port_.open(QIODevice::ReadWrite)) {
        return false;
    }
    if (dataTerminalReady_) {
        port_.setDataTerminalReady(true);
    }
    port_.clear();
    return true;
}

void QtSerialPort::Close() {
    if (port_.isOpen()) {
        port_.close();
    }
}

void QtSerialPort::SelectPort(int number) {
    const std::optional<DiscoveredPort> port = discovery_->Port(number);
    if (!port) {
        selectedLocation_.clear();
        selectedName_.clear();
        return;
    }
    selectedLocation_ = port->systemLocation;
    // The menu takes the port number from the second-to-last character of this name.
    selectedName_ =
        port->description.isEmpty()
            ? QStringLiteral("%1 (%2)").arg(port->portName).arg(number)
            : QStringLiteral("%1 - %2 (%3)").arg(port->portName, port->description).arg(number);
}

void QtSerialPort::SelectPort(const QString& port) {
    if (const std::optional<int> number = PortNumber(port)) {
        SelectPort(*number);
        return;
    }
    selectedLocation_ = port;
    selectedName_ = port;
}

QString QtSerialPort::PortName() const {
    return selectedName_;
}

bool QtSerialPort::SetOption(PortOption option, const QVariant& value) {
    switch (option) {
        case PortOption::LineSettings:
            return ApplyLineSettings(value.toString());
        case PortOption::ReceiveThreshold: {
            bool ok = false;
            const qint64 threshold = value.toLongLong(&ok);
            if (!ok || threshold < 1) {
                return false;
            }
            receiveThreshold_ = threshold;
            return true;
        }
        case PortOption::DataTerminalReady:
            dataTerminalReady_ = value.toBool();
            return true;
    }
    return false;
}

bool QtSerialPort::ApplyLineSettings(const QString& settings) {
    const QStringList parts = settings.split(QLatin1Char(','));
    if (parts.size() != 4) {
        return false;
    }
    bool baudOk = false;
    bool bitsOk = false;
    const int baud = parts[0].toInt(&baudOk);
    const int dataBits = parts[2].toInt(&bitsOk);
    const QString parity = parts[1].trimmed().toUpper();
    const QString stopBits = parts[3].trimmed();
    if (!baudOk || !bitsOk || dataBits < 5 || dataBits > 8) {
        return false;
    }
    QSerialPort::Parity parityValue = QSerialPort::NoParity;
    if (parity == QLatin1String("E")) {
        parityValue = QSerialPort::EvenParity;
    } else if (parity == QLatin1String("O")) {
        parityValue = QSerialPort::OddParity;
    } else if (parity != QLatin1String("N")) {
        return false;
    }
    QSerialPort::StopBits stopValue = QSerialPort::OneStop;
    if (stopBits == QLatin1String("2")) {
        stopValue = QSerialPort::TwoStop;
    } else if (stopBits != QLatin1String("1")) {
        return false;
    }
    return port_.setBaudRate(baud) &&
           port_.setDataBits(static_cast<QSerialPort::DataBits>(dataBits)) &&
           port_.setParity(parityValue) && port_.setStopBits(stopValue) &&
           port_.setFlowControl(QSerialPort::NoFlowControl);
}

void QtSerialPort::WriteText(const QByteArray& text) {
    if (port_.isOpen()) {
        port_.write(text);
    }
}

void QtSerialPort::OnReadyRead() {
    if (port_.bytesAvailable() >= receiveThreshold_) {
        NotifyReceive();
    }
}

void QtSerialPort::OnError(QSerialPort::SerialPortError error) {
    if (error != QSerialPort::ResourceError || !port_.isOpen()) {
        return;
    }
    // Told from a fresh call stack, so the listener may close the port and stop the cycle
    // without returning into a write or read that is still under way.
    const QString reason = port_.errorString();
    QMetaObject::invokeMethod(
        &port_, [this, reason] { NotifyLost(reason); }, Qt::QueuedConnection);
}
