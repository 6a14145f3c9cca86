// velto-bench: the performance report, one line per figure.
//   NAME VALUE UNIT limit LIMIT UNIT ratio R
// LIMIT is the physical or reference figure the value is measured against. Names given as
// arguments select figures; without any, all are measured.

#include "bench/figure.h"

#include <QApplication>
#include <QStringList>

#include <functional>
#include <utility>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QStringList wanted = QApplication::arguments().mid(1);
    const std::pair<const char*, std::function<Figure()>> figures[] = {
        {"exchange_cpu", ExchangeCpu}, {"full_read", FullRead},
        {"startup", Startup},          {"memory_growth", MemoryGrowth},
        {"soak_lost", SoakLost},       {"find_controller", FindController},
        {"cli_read", CliRead},         {"parallel_read", ParallelRead},
    };
    for (const auto& [name, measure] : figures) {
        if (wanted.isEmpty() || wanted.contains(QLatin1String(name))) {
            measure().Print();
        }
    }
    return 0;
}
