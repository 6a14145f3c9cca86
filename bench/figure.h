#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>
#include <vector>

// The machine's load averages over 1, 5 and 15 minutes, as /proc/loadavg gives them.
QString LoadAverage();

// One line of the report: NAME VALUE UNIT limit LIMIT UNIT ratio R load L1 L5 L15, the load
// averages when the figure was taken, so that a figure from a busy machine shows as one.
struct Figure {
    QString name;
    double value = 0;
    QString unit;
    double limit = 0;
    QString limitUnit;
    double ratio = 0;

    void Print() const {
        std::printf("%s %.4f %s limit %.4f %s ratio %.4f load %s\n", qPrintable(name), value,
                    qPrintable(unit), limit, qPrintable(limitUnit), ratio,
                    qPrintable(LoadAverage()));
        std::fflush(stdout);
    }
};

// Wire time of bytes on a 19200-baud 8N1 line, in milliseconds.
double WireMs(double bytes);
// qx57-sim's arguments for a line paced like 19200 baud with no turnaround, so that the line's
// time is the wire time of its bytes.
QStringList PacedSimArguments();
// CPU time of this process, all its threads, in milliseconds.
double ProcessCpuMs();
// Resident memory of this process, in MiB.
double ResidentMiB();
// The middle of values.
double Median(std::vector<double> values);
// The middle by ratio of runs measured one after another, so that one run disturbed by the rest
// of the machine does not decide the figure. A run that failed (ratio below 0) is the figure.
Figure MedianFigure(int runs, const std::function<Figure()>& once);

class SerialPort;
// Opens selection on serial and reads every parameter with the cycle: the wall time from the
// open (a network port's connection included) until every row is read, negative when it
// failed; bytes: the bytes exchanged.
double TimedFullRead(SerialPort& serial, const QString& selection, qint64& bytes);

Figure ExchangeCpu();
Figure BareLineCpu();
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
Figure NetworkRead();
