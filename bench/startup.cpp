#include "bench/figure.h"
#include "history/history_store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

namespace {

constexpr int kRuns = 7;
// A controller history as years of daily use gather it.
constexpr int kJournalEntries = 10'000;

// Median wall time from starting the probe until it reports its first paint.
double MedianStartMs(const QString& kind, const QProcessEnvironment& environment) {
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QProcess probe;
        probe.setProcessEnvironment(environment);
        QElapsedTimer wall;
        wall.start();
        probe.start(QStringLiteral(STARTUP_PROBE_PATH), {kind});
        while (!probe.canReadLine() && probe.waitForReadyRead(10'000)) {
        }
        times.push_back(static_cast<double>(wall.nsecsElapsed()) / 1.0e6);
        probe.waitForFinished();
    }
    return Median(times);
}

// A user data folder whose controller history holds kJournalEntries changes.
bool FillHistory(const QTemporaryDir& data) {
    // Where the program keeps it: the user's data folder, under the program's name.
    HistoryStore store(
        QDir(data.path()).filePath(QStringLiteral("Velto Configurator/controller-history.sqlite")));
    if (store.Open()) {
        return false;
    }
    JournalEntry entry;
    entry.controller = {QStringLiteral("12345"), false};
    entry.time = QDateTime::currentDateTimeUtc();
    entry.source = ChangeSource::Typed;
    for (int i = 0; i < kJournalEntries; ++i) {
        entry.row = 1 + i % (kParamCount - 1);
        entry.oldWord = static_cast<quint16>(i);
        entry.newWord = static_cast<quint16>(i + 1);
        if (!store.RecordJournal(entry).ok()) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Start-up of the main window beside a bare Qt window of the same tree, with a controller
// history of kJournalEntries changes to open.
Figure Startup() {
    const QTemporaryDir data;
    if (!FillHistory(data)) {
        return {"startup", 0, "ms", 0, "ms", 0};
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    const double bare = MedianStartMs(QStringLiteral("bare"), environment);
    const double velto = MedianStartMs(QStringLiteral("velto"), environment);
    return {"startup", velto, "ms", bare, "ms", velto / bare};
}
