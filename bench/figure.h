#pragma once

#include <QString>

#include <cstdio>
#include <vector>

// One line of the report: NAME VALUE UNIT limit LIMIT UNIT ratio R.
struct Figure {
    QString name;
    double value = 0;
    QString unit;
    double limit = 0;
    QString limitUnit;
    double ratio = 0;

    void Print() const {
        std::printf("%s %.4f %s limit %.4f %s ratio %.4f\n", qPrintable(name), value,
                    qPrintable(unit), limit, qPrintable(limitUnit), ratio);
        std::fflush(stdout);
    }
};

// Wire time of bytes on a 19200-baud 8N1 line, in milliseconds.
double WireMs(double bytes);

Figure ExchangeCpu();
Figure FullRead();
Figure Startup();
Figure MemoryGrowth();
Figure SoakLost();
Figure FindController();
Figure WindowFullRead();
std::vector<Figure> WindowCpu();
Figure MonitorMemory();
Figure CliRead();
Figure ParallelRead();
Figure SoakUncheckedWrites();
