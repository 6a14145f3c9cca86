#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// Settings made on a port before it is opened.
enum class PortOption {
    LineSettings,       // text "baud,parity,data bits,stop bits", e.g. "19200,N,8,1"
    ReceiveThreshold,   // the receive notification comes once this many bytes wait
    DataTerminalReady,  // raise DTR while open
};

// The value of PortOption::ReceiveThreshold as every port takes it: a whole number of bytes,
// at least 1; nothing for any other value.
inline std::optional<qint64> ReceiveThresholdOf(const QVariant& value) {
    bool ok = false;
    const qint64 threshold = value.toLongLong(&ok);
    return ok && threshold >= 1 ? std::optional(threshold) : std::nullopt;
}

// What is known of a port beside its menu name, so that a user can tell ports apart and the
// program can find an adapter again after it was pulled out. Empty where unknown.
struct PortInfo {
    QString path;          // the device to open, e.g. /dev/ttyUSB0
    QString description;   // e.g. the adapter's product name
    QString manufacturer;  // the maker
    QString serialNumber;  // the USB serial number of an adapter
};

// Why the last Open failed.
struct OpenError {
    enum class Kind { Unavailable, Busy, NoPermission, BadAddress };
    Kind kind = Kind::Unavailable;
    QString group;       // NoPermission: the group that owns the device, when known
    QString systemText;  // what the system said, when it said anything
};

// The serial line as the rest of the program sees it. Texts carry one byte per character;
// frames pass through unchanged, never through a text encoding.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    virtual bool IsOpen() const = 0;
    // Opens the selected port with the settings made; false when it is missing or in use.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Whether this is the built-in demo controller rather than a line to a real one.
    virtual bool IsDemo() const { return false; }
    // Why the last Open returned false.
    virtual OpenError LastOpenError() const { return {}; }
    // A port on the network is not ready when Open returns true: it connects meanwhile, open
    // but not yet to be written, and then tells OnConnected.
    virtual bool Connecting() const { return false; }

    // Selects a listed port by its number 1..8.
    virtual void SelectPort(int number) = 0;
    // Selects a listed port by its one-digit number text, or any other device by its path.
    virtual void SelectPort(const QString& port) = 0;
    // The selected port's name for the menu; empty when no such port exists.
    virtual QString PortName() const = 0;
    // The selected port's details; empty where this line knows none.
    virtual PortInfo SelectedPortInfo() const { return {}; }
    // Reads the machine's port list again, for the next round of SelectPort and PortName.
    virtual void RescanPorts() = 0;
    // False when the value is refused.
    virtual bool SetOption(PortOption option, const QVariant& value) = 0;

    virtual void WriteText(const QByteArray& text) = 0;
    // Everything received and not yet read; empty when nothing waits.
    virtual QByteArray ReadAll() = 0;

    // Called when received data wait (once the receive threshold is reached).
    void OnReceive(std::function<void()> handler) { receiveHandler_ = std::move(handler); }
    // Called when an open port fails for good, e.g. a USB adapter pulled out.
    void OnLost(std::function<void(const QString&)> handler) { lostHandler_ = std::move(handler); }
    // Called once after an Open that left the port connecting: with an empty text when the
    // port is ready, else with why it could not be connected (the port has closed then).
    void OnConnected(std::function<void(const QString&)> handler) {
        connectedHandler_ = std::move(handler);
    }

protected:
    void NotifyReceive() {
        if (receiveHandler_) {
            receiveHandler_();
        }
    }
    void NotifyLost(const QString& reason) {
        if (lostHandler_) {
            lostHandler_(reason);
        }
    }
    void NotifyConnected(const QString& failure) {
        if (connectedHandler_) {
            connectedHandler_(failure);
        }
    }

private:
    std::function<void()> receiveHandler_;
    std::function<void(const QString&)> connectedHandler_;
    std::function<void(const QString&)> lostHandler_;
};
