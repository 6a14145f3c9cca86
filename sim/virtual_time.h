#pragma once

#include "protocol/cycle_timer.h"

#include <QtGlobal>

// Time that moves only when a test or benchmark moves it, in milliseconds.
class VirtualClock {
public:
    qint64 Now() const { return now_; }
    void AdvanceTo(qint64 ms) { now_ = std::max(now_, ms); }

private:
    qint64 now_ = 0;
};

// The cycle's timer on virtual time: it is due one interval after it was started, and a
// change of interval restarts a running timer, as QTimer does.
class VirtualTimer final : public CycleTimer {
public:
    explicit VirtualTimer(const VirtualClock& clock) : clock_(clock) {}

    void Start() override {
        active_ = true;
        due_ = clock_.Now() + interval_.count();
    }
    void Stop() override { active_ = false; }
    void SetInterval(std::chrono::milliseconds interval) override {
        interval_ = interval;
        if (active_) {
            Start();
        }
    }
    std::chrono::milliseconds Interval() const override { return interval_; }
    bool IsActive() const override { return active_; }

    qint64 Due() const { return due_; }
    // Runs the time-out now if the timer is running; it stays running for the next period.
    void Fire() {
        if (!active_) {
            return;
        }
        due_ = clock_.Now() + interval_.count();
        NotifyTimeOut();
    }

private:
    const VirtualClock& clock_;
    std::chrono::milliseconds interval_{0};
    qint64 due_ = 0;
    bool active_ = false;
};
