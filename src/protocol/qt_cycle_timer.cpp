#include "protocol/qt_cycle_timer.h"

QtCycleTimer::QtCycleTimer() {
    // The 100 ms recovery ticks need a timer that keeps its period.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { OnFired(); });
}

void QtCycleTimer::Start() {
    const Clock::time_point now = Clock::now();
    active_ = true;
    due_ = now + interval_;
    if (!timer_.isActive() || armedFor_ > due_) {
        Arm(now);
    }
}

void QtCycleTimer::SetInterval(std::chrono::milliseconds interval) {
    interval_ = interval;
    if (active_) {
        Start();
    }
}

// The QTimer counts from a moment after now, so it never fires before the due time.
void QtCycleTimer::Arm(Clock::time_point now) {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(due_ - now);
    armedFor_ = now + wait;
    timer_.start(wait);
}

void QtCycleTimer::OnFired() {
    if (!active_) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now < due_) {
        Arm(now);
        return;
    }
    // Repeats from the due time, not from when it was noticed, unless a whole period was lost.
    due_ = due_ + interval_ > now ? due_ + interval_ : now + interval_;
    Arm(now);
    NotifyTimeOut();
}
