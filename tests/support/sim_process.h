#pragma once

#include <QProcess>
#include <QStringList>
#include <QTest>

// qx57-sim as a separate program, serving the simulated controller on the pseudo-terminal
// Path(). The including target defines QX57_SIM_PATH.
class SimProcess {
public:
    explicit SimProcess(const QStringList& arguments = {}) {
        process_.start(QStringLiteral(QX57_SIM_PATH), arguments);
        if (process_.waitForStarted() &&
            QTest::qWaitFor([&] { return process_.canReadLine(); }, 5000)) {
            path_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
        }
    }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;
    ~SimProcess() {
        process_.terminate();
        process_.waitForFinished();
    }

    QString Path() const { return path_; }

private:
    QProcess process_;
    QString path_;
};
