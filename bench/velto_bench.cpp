// velto-bench: the performance report, one line per figure.
//   NAME VALUE UNIT limit LIMIT UNIT ratio R load L1 L5 L15
// LIMIT is the physical or reference figure the value is measured against; L1 L5 L15 the
// machine's load averages when the figure was taken. Names given as arguments select figures;
// without any, all are measured.

#include "bench/figure.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <utility>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The windows measured keep their controller history in the user's data folder and the
    // link monitor's place in the user's settings: folders of the bench's own, not the home of
    // whoever runs it.
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", data.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);
    const QStringList wanted = QApplication::arguments().mid(1);
    const auto one = [](Figure (*measure)()) {
        return [measure] { return std::vector<Figure>{measure()}; };
    };
    const std::pair<const char*, std::function<std::vector<Figure>()>> figures[] = {
        {"exchange_cpu", one(ExchangeCpu)},
        {"full_read", one(FullRead)},
        {"window_full_read", one(WindowFullRead)},
        {"startup", one(Startup)},
        {"memory_growth", one(MemoryGrowth)},
        {"monitor_memory", one(MonitorMemory)},
        {"bare_line_cpu", one(BareLineCpu)},
        {"window_cpu", WindowCpu},
        {"soak_lost", one(SoakLost)},
        {"find_controller", one(FindController)},
        {"cli_read", one(CliRead)},
        {"parallel_read", one(ParallelRead)},
        {"soak_unchecked_writes", one(SoakUncheckedWrites)},
        {"network_read", one(NetworkRead)},
    };
    for (const auto& [name, measure] : figures) {
        if (wanted.isEmpty() || wanted.contains(QLatin1String(name))) {
            for (const Figure& figure : measure()) {
                figure.Print();
            }
        }
    }
    return 0;
}
