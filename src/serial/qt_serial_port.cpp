#include "serial/qt_serial_port.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <fcntl.h>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace {

constexpr qint64 kReadBufferBytes = 1024;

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
    openError_ = {};
    if (selected_.path.isEmpty()) {
        return false;
    }
    port_.setPortName(selected_.path);
    // Replies are a few bytes. Without a limit each read takes a fresh 32 KiB buffer and gives
    // it back, many times a second; within the limit the port keeps one.
    port_.setReadBufferSize(kReadBufferBytes);
    if (!port_.open(QIODevice::ReadWrite)) {
        openError_ = ErrorOfFailedOpen();
        openError_.systemText = port_.errorString();
        return false;
    }
    ++openings_;
    lossTold_ = false;
    RequestLowLatency();
    if (dataTerminalReady_) {
        port_.setDataTerminalReady(true);
    }
    port_.clear();
    return true;
}

void QtSerialPort::Close() {
    if (port_.isOpen()) {
        RestoreLatency();
        port_.close();
    }
}

OpenError QtSerialPort::ErrorOfFailedOpen() const {
    if (port_.error() != QSerialPort::PermissionError) {
        return {};
    }
    // QSerialPort reports a port that another program holds and a device this user may not
    // open alike; the device file's permissions tell them apart.
    const QByteArray path = QFile::encodeName(selected_.path);
    if (::faccessat(AT_FDCWD, path.constData(), R_OK | W_OK, AT_EACCESS) == 0) {
        return {OpenError::Kind::Busy, {}, {}};
    }
    return {OpenError::Kind::NoPermission, QFileInfo(selected_.path).group(), {}};
}

// Many USB adapters hold received bytes for up to 16 ms before they pass them on, which makes
// each four-byte exchange several times slower than the line. Their low-latency mode passes
// the bytes on at once. A port without the setting (a pseudo-terminal, a port on another
// system) works as it is.
void QtSerialPort::RequestLowLatency() {
    lowLatencyFlagsBefore_.reset();
#ifdef Q_OS_LINUX
    serial_struct settings{};
    if (::ioctl(port_.handle(), TIOCGSERIAL, &settings) != 0) {
        return;
    }
    const int before = settings.flags;
    settings.flags |= ASYNC_LOW_LATENCY;
    if (::ioctl(port_.handle(), TIOCSSERIAL, &settings) == 0) {
        lowLatencyFlagsBefore_ = before;
    }
#endif
}

// The driver's setting outlives the program; the next program finds it as it was.
void QtSerialPort::RestoreLatency() {
#ifdef Q_OS_LINUX
    serial_struct settings{};
    if (lowLatencyFlagsBefore_ && ::ioctl(port_.handle(), TIOCGSERIAL, &settings) == 0) {
        settings.flags = *lowLatencyFlagsBefore_;
        ::ioctl(port_.handle(), TIOCSSERIAL, &settings);
    }
#endif
    lowLatencyFlagsBefore_.reset();
}

void QtSerialPort::SelectPort(int number) {
    const std::optional<DiscoveredPort> port = discovery_->Port(number);
    if (!port) {
        selected_ = {};
        selectedName_.clear();
        return;
    }
    selected_ = port->info;
    // The menu shows this name, with the port number last.
    selectedName_ = port->info.description.isEmpty()
                        ? QStringLiteral("%1 (%2)").arg(port->portName).arg(number)
                        : QStringLiteral("%1 - %2 (%3)")
                              .arg(port->portName, port->info.description)
                              .arg(number);
}

void QtSerialPort::SelectPort(const QString& port) {
    if (const std::optional<int> number = PortNumber(port)) {
        SelectPort(*number);
        return;
    }
    selected_ = {port, {}, {}, {}};
    selectedName_ = port;
}

QString QtSerialPort::PortName() const {
    return selectedName_;
}

bool QtSerialPort::SetOption(PortOption option, const QVariant& value) {
    switch (option) {
        case PortOption::LineSettings:
            return ApplyLineSettings(value.toString());
        case PortOption::ReceiveThreshold:
            if (const std::optional<qint64> threshold = ReceiveThresholdOf(value)) {
                receiveThreshold_ = *threshold;
                return true;
            }
            return false;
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
    if (!port_.isOpen()) {
        return;
    }
    // A frame is a few bytes and the driver takes them at once. QSerialPort would watch the
    // port for room to write and stop watching again, two more turns of the event loop at
    // every frame; what the driver does not take, and every error, goes its way, behind what
    // it still holds.
    qsizetype written = 0;
    if (port_.bytesToWrite() == 0) {
        const ssize_t n =
            ::write(port_.handle(), text.constData(), static_cast<size_t>(text.size()));
        written = n > 0 ? n : 0;
    }
    if (written < text.size()) {
        port_.write(text.mid(written));
        port_.flush();
    }
}

void QtSerialPort::OnReadyRead() {
    if (port_.bytesAvailable() >= receiveThreshold_) {
        NotifyReceive();
    }
}

void QtSerialPort::OnError(QSerialPort::SerialPortError error) {
    // A USB adapter pulled out reports a resource error; a line whose far end hung up (a
    // pseudo-terminal whose server ended) reports a read error at every turn from then on.
    const bool lost = error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
    if (!lost || !port_.isOpen() || lossTold_) {
        return;
    }
    lossTold_ = true;
    // Told from a fresh call stack, so the listener may close the port and stop the cycle
    // without returning into a write or read that is still under way; not told at all when
    // the port was closed or opened anew meanwhile.
    // In the program's words; the system's own text, in the user's language, in brackets.
    const QString reason =
        (error == QSerialPort::ResourceError
             ? QCoreApplication::translate("Ports", "the adapter was pulled out")
             : QCoreApplication::translate("Ports", "the line was closed at its far end")) +
        QStringLiteral(" (") + port_.errorString() + QLatin1Char(')');
    const int opening = openings_;
    QMetaObject::invokeMethod(
        &port_,
        [this, reason, opening] {
            if (opening == openings_ && port_.isOpen()) {
                NotifyLost(reason);
            }
        },
        Qt::QueuedConnection);
}
