#include "protocol/qt_cycle_timer.h"

QtCycleTimer::QtCycleTimer() {
    // The 100 ms recovery ticks need a timer that keeps its period.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { NotifyTimeOut(); });
}
