#pragma once

#include "protocol/cycle_timer.h"

#include <QTimer>

class QtCycleTimer final : public CycleTimer {
public:
    QtCycleTimer();

    void Start() override { timer_.start(); }
    void Stop() override { timer_.stop(); }
    void SetInterval(std::chrono::milliseconds interval) override { timer_.setInterval(interval); }
    std::chrono::milliseconds Interval() const override { return timer_.intervalAsDuration(); }
    bool IsActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};
