/*
 * Wraps another SerialPort and passes every call straight through. Along the way it adds each
 * written buffer to sent and each buffer returned by ReadAll to received. Bytes read only through
 * ReadAll are counted, so bytes that never pass through it stay out of received.
 */
#pragma once

#include "protocol/serial_port.h"

// A port that passes everything through to another and keeps what went each way.
class CountingPort final : public SerialPort {
public:
    explicit CountingPort(SerialPort& inner) : inner_(inner) {
        // Receive notices from the inner port are passed on to this port's own listeners; the
        // inner port must outlive this wrapper.
        inner_.OnReceive([this] { NotifyReceive(); });
    }
    bool IsOpen() const override { return inner_.IsOpen(); }
    bool Open() override { return inner_.Open(); }
    void Close() override { inner_.Close(); }
    void SelectPort(int number) override { inner_.SelectPort(number); }
    void SelectPort(const QString& port) override { inner_.SelectPort(port); }
    QString PortName() const override { return inner_.PortName(); }
    void RescanPorts() override { inner_.RescanPorts(); }
    bool SetOption(PortOption option, const QVariant& value) override {
        return inner_.SetOption(option, value);
    }
    void WriteText(const QByteArray& text) override {
        sent += text;
        inner_.WriteText(text);
    }
    QByteArray ReadAll() override {
        QByteArray read = inner_.ReadAll();
        received += read;
        return read;
    }
    // Counts both directions together, for example 4 sent plus 4 received gives 8.
    qint64 Bytes() const { return sent.size() + received.size(); }

    QByteArray sent;
    QByteArray received;

private:
    SerialPort& inner_;
};
