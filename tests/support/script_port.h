#pragma once

#include "protocol/serial_port.h"

#include <QByteArrayList>

// A serial port driven by hand: what the program writes is recorded, what the test feeds is
// received.
class ScriptPort final : public SerialPort {
public:
    bool IsOpen() const override { return open; }
    bool Open() override {
        open = openSucceeds;
        return open;
    }
    void Close() override { open = false; }
    OpenError LastOpenError() const override { return openError; }
    void SelectPort(int number) override { selected = QString::number(number); }
    void SelectPort(const QString& port) override { selected = port; }
    QString PortName() const override { return names.value(selected); }
    PortInfo SelectedPortInfo() const override { return infos.value(selected); }
    void RescanPorts() override { ++rescans; }
    bool SetOption(PortOption option, const QVariant& value) override {
        options.append({option, value});
        return true;
    }
    void WriteText(const QByteArray& text) override { written.append(text); }
    QByteArray ReadAll() override {
        QByteArray bytes;
        bytes.swap(input);
        return bytes;
    }

    // Bytes arrive and the port tells the program.
    void Feed(const QByteArray& bytes) {
        input += bytes;
        NotifyReceive();
    }
    void Lose() { NotifyLost(QStringLiteral("removed")); }

    bool open = false;
    bool openSucceeds = true;
    OpenError openError;
    QString selected;
    QMap<QString, QString> names;   // port number text -> name
    QMap<QString, PortInfo> infos;  // port number text -> details
    int rescans = 0;
    QList<QPair<PortOption, QVariant>> options;
    QByteArrayList written;
    QByteArray input;
};
