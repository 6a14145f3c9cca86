/*
 * Helpers the bench figures share: wire time from a byte count, the paced simulator's arguments,
 * this process's CPU time and resident memory, the machine's load averages from /proc, and
 * medians. MedianFigure repeats a measurement, gives back the first failed run at once, and
 * otherwise returns the run with the middle ratio.
 */
#include "bench/figure.h"

#include "protocol/protocol_constants.h"

#include <QFile>

#include <unistd.h>
#include <algorithm>
#include <ctime>

double WireMs(double bytes) {
    return 1000.0 * bytes / qx57::kBytesPerSecond;
}

QStringList PacedSimArguments() {
    return {QStringLiteral("--paced"), QStringLiteral("--turnaround"), QStringLiteral("0")};
}

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

QString LoadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("? ? ?");
    }
    // The first three space-separated fields of /proc/loadavg are the 1, 5 and 15 minute averages;
    // fewer than three yields "? ? ?".
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() < 3 ? QStringLiteral("? ? ?")
                             : QString::fromLatin1(fields[0] + ' ' + fields[1] + ' ' + fields[2]);
}

double ResidentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second statm field counts resident pages; for example 2560 pages of 4096 bytes make 10
    // MiB.
    return fields.size() > 1 ? fields[1].toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) /
                                   (1024.0 * 1024.0)
                             : 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // The copy is sorted, so {3, 1, 2} gives 2, and an even count takes the upper middle: {1, 2,
    // 3, 4} gives 3.
    return values[values.size() / 2];
}

Figure MedianFigure(int runs, const std::function<Figure()>& once) {
    std::vector<Figure> figures;
    for (int i = 0; i < runs; ++i) {
        figures.push_back(once());
        // The remaining runs are skipped.
        if (figures.back().ratio < 0) {
            return figures.back();
        }
    }
    std::sort(figures.begin(), figures.end(),
              [](const Figure& a, const Figure& b) { return a.ratio < b.ratio; });
    // The whole Figure of that run is returned, so its value and limit belong together.
    return figures[figures.size() / 2];
}
