#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <vector>

// qx57-sim as a separate program on a pseudo-terminal, with its log of every byte.
class SimProcess {
public:
    explicit SimProcess(const QStringList& arguments);
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;
    ~SimProcess();

    const QString& Path() const { return path_; }
    // The pieces of bytes the simulator received so far, as it read them from the line.
    std::vector<QByteArray> Received();
    // The write frames among them: command "W" and a word.
    std::vector<QByteArray> WriteFrames();

private:
    QProcess process_;
    QString path_;
    std::vector<QByteArray> received_;
};

struct CliOutcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built velto-cli to its end under a locale, e.g. "de_DE.UTF-8".
CliOutcome RunCli(const QStringList& arguments, const QString& locale = "en_US.UTF-8");
