#pragma once

#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

// ser2net in front of a device, on loopback: one port with Telnet and the COM port option,
// one with raw bytes, each on a free port, with a configuration written for the test.
class Ser2netProcess {
public:
    static QString Program() {
        return QStandardPaths::findExecutable(
            QStringLiteral("ser2net"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    }
    static bool Installed() { return !Program().isEmpty(); }

    // A port on loopback that nothing listens on right now.
    static quint16 FreePort() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    // The Telnet port serves rfc2217Device, the raw port rawDevice (by default the same).
    explicit Ser2netProcess(const QString& rfc2217Device, QString rawDevice = {})
        : rfc2217Port_(FreePort()), rawPort_(FreePort()) {
        if (rawDevice.isEmpty()) {
            rawDevice = rfc2217Device;
        }
        const QString config = dir_.filePath(QStringLiteral("ser2net.yaml"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            return;
        }
        file.write(QStringLiteral("%YAML 1.1\n---\n"
                                  "connection: &rfc2217\n"
                                  "    accepter: telnet(rfc2217),tcp,127.0.0.1,%1\n"
                                  "    connector: serialdev,%3,9600n81,local\n"
                                  "    options:\n"
                                  "        chardelay: false\n"
                                  "connection: &raw\n"
                                  "    accepter: tcp,127.0.0.1,%2\n"
                                  "    connector: serialdev,%4,19200n81,local\n"
                                  "    options:\n"
                                  "        chardelay: false\n")
                       .arg(rfc2217Port_)
                       .arg(rawPort_)
                       .arg(rfc2217Device, rawDevice)
                       .toUtf8());
        file.close();
        config_ = config;
        Start();
    }
    Ser2netProcess(const Ser2netProcess&) = delete;
    Ser2netProcess& operator=(const Ser2netProcess&) = delete;
    ~Ser2netProcess() { Stop(); }

    // Starts it again after Stop, on the same ports.
    void Start() {
        // It complains of the mDNS it cannot start in a container, which no test needs.
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start(Program(), {QStringLiteral("-n"), QStringLiteral("-c"), config_,
                                   QStringLiteral("-P"), dir_.filePath(QStringLiteral("pid"))});
        running_ = process_.waitForStarted() &&
                   QTest::qWaitFor(
                       [this] { return Listening(rfc2217Port_) && Listening(rawPort_); }, 5000);
    }

    bool Running() const { return running_; }
    // The Telnet port, configured for 9600 baud: its answers confirm what the client set.
    QString Rfc2217Address() const {
        return QStringLiteral("rfc2217://127.0.0.1:%1").arg(rfc2217Port_);
    }
    QString RawAddress() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(rawPort_); }
    // The raw port's address written as an RFC 2217 one.
    QString RawAsRfc2217Address() const {
        return QStringLiteral("rfc2217://127.0.0.1:%1").arg(rawPort_);
    }

    void Stop() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            process_.waitForFinished();
        }
        running_ = false;
    }

private:
    static bool Listening(quint16 port) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port);
        return probe.waitForConnected(200);
    }

    QTemporaryDir dir_;
    QString config_;
    quint16 rfc2217Port_;
    quint16 rawPort_;
    QProcess process_;
    bool running_ = false;
};
