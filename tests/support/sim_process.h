#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <vector>

// qx57-sim as a separate program, serving the simulated controller on the pseudo-terminal
// Path(). The including target defines QX57_SIM_PATH. Started with "--log", it tells what
// crossed the line.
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

    // With --log: the pieces of bytes the simulator received so far, as it read them.
    std::vector<QByteArray> Received() {
        ReadLog();
        std::vector<QByteArray> received;
        for (const LoggedPiece& piece : log_) {
            if (piece.in) {
                received.push_back(piece.bytes);
            }
        }
        return received;
    }
    // With --log: how many bytes crossed the line so far, both ways.
    qint64 LineBytes() {
        ReadLog();
        qint64 bytes = 0;
        for (const LoggedPiece& piece : log_) {
            bytes += piece.bytes.size();
        }
        return bytes;
    }
    // With --log: the write frames among them, command "W" and a word.
    std::vector<QByteArray> WriteFrames() {
        std::vector<QByteArray> frames;
        for (const QByteArray& piece : Received()) {
            if (piece.size() == 4 && piece[0] == 'W') {
                frames.push_back(piece);
            }
        }
        return frames;
    }

private:
    struct LoggedPiece {
        bool in = false;
        QByteArray bytes;
    };

    void ReadLog() {
        process_.waitForReadyRead(100);
        while (process_.canReadLine()) {
            // "    2406.2 in  57 08 00 5f"
            const QList<QByteArray> fields = process_.readLine().simplified().split(' ');
            if (fields.size() > 2) {
                log_.push_back({fields[1] == "in", QByteArray::fromHex(fields.mid(2).join())});
            }
        }
    }

    QProcess process_;
    QString path_;
    std::vector<LoggedPiece> log_;
};
