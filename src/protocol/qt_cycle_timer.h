#pragma once

#include "protocol/cycle_timer.h"

#include <QTimer>

#include <chrono>

// The cycle's timer on a QTimer. The cycle starts it again at every frame, long before it
// runs out: each start only moves the due time, and the QTimer, armed for the due time or
// earlier, is armed again only when it fires early or the due time comes before it.
class QtCycleTimer final : public CycleTimer {
public:
    QtCycleTimer();

    void Start() override;
    void Stop() override { active_ = false; }
    // Restarts a running timer, as QTimer does.
    void SetInterval(std::chrono::milliseconds interval) override;
    std::chrono::milliseconds Interval() const override { return interval_; }
    bool IsActive() const override { return active_; }

private:
    using Clock = std::chrono::steady_clock;

    void Arm(Clock::time_point now);
    void OnFired();

    QTimer timer_;
    std::chrono::milliseconds interval_{0};
    bool active_ = false;
    Clock::time_point due_;
    // When timer_ fires at the latest while it is active.
    Clock::time_point armedFor_;
};
