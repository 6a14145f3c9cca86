#include "bench/figure.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 5;
constexpr int kPorts = 8;
constexpr int kTimeoutMs = 60'000;

// qx57-sim paced like a 19200-baud line, with no turnaround, so the line's time is the wire
// time of its bytes; its log counts them.
class PacedSim {
public:
    PacedSim() {
        process_.start(QStringLiteral(QX57_SIM_PATH),
                       {QStringLiteral("--paced"), QStringLiteral("--turnaround"),
                        QStringLiteral("0"), QStringLiteral("--log")});
        process_.waitForStarted();
        QDeadlineTimer deadline(kTimeoutMs);
        while (!process_.canReadLine() && !deadline.hasExpired()) {
            process_.waitForReadyRead(100);
        }
        path_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    }
    ~PacedSim() {
        process_.terminate();
        process_.waitForFinished();
    }
    const QString& Path() const { return path_; }
    // Bytes in both directions since the last call: "  time in  41 41 41 41".
    qint64 TakeBytes() {
        process_.waitForReadyRead(100);
        qint64 bytes = 0;
        while (process_.canReadLine()) {
            bytes += process_.readLine().simplified().split(' ').size() - 2;
        }
        return bytes;
    }

private:
    QProcess process_;
    QString path_;
};

// Wall time of velto-cli read on the given controllers, from process start to exit; negative
// when it failed.
double ReadMs(const std::vector<std::unique_ptr<PacedSim>>& sims) {
    QStringList arguments{QStringLiteral("read")};
    for (const auto& sim : sims) {
        arguments << QStringLiteral("--port") << sim->Path();
    }
    QProcess cli;
    cli.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer wall;
    wall.start();
    cli.start(QStringLiteral(VELTO_CLI_PATH), arguments);
    const bool done = cli.waitForFinished(kTimeoutMs);
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1.0e6;
    return done && cli.exitCode() == 0 ? elapsed : -1;
}

std::vector<std::unique_ptr<PacedSim>> Sims(int count) {
    std::vector<std::unique_ptr<PacedSim>> sims;
    for (int i = 0; i < count; ++i) {
        sims.push_back(std::make_unique<PacedSim>());
    }
    return sims;
}

}  // namespace

// velto-cli read from process start to exit, beside the wire time of the bytes exchanged
// (the median of a few runs, each on a fresh simulator).
Figure CliRead() {
    return MedianFigure(kRuns, [] {
        const auto sims = Sims(1);
        const double elapsed = ReadMs(sims);
        const double wire = WireMs(static_cast<double>(sims.front()->TakeBytes()));
        if (elapsed < 0) {
            return Figure{"cli_read", -1, "ms", wire, "ms", -1};
        }
        return Figure{"cli_read", elapsed, "ms", wire, "ms", elapsed / wire};
    });
}

// Eight paced controllers read in one velto-cli run, beside one read alone.
Figure ParallelRead() {
    std::vector<double> alone;
    std::vector<double> together;
    for (int i = 0; i < kRuns; ++i) {
        alone.push_back(ReadMs(Sims(1)));
        together.push_back(ReadMs(Sims(kPorts)));
    }
    const auto failed = [](double ms) { return ms < 0; };
    if (std::any_of(alone.begin(), alone.end(), failed) ||
        std::any_of(together.begin(), together.end(), failed)) {
        return {"parallel_read", -1, "ms", -1, "ms", -1};
    }
    const double one = Median(alone);
    const double eight = Median(together);
    return {"parallel_read", eight, "ms", one, "ms", eight / one};
}
