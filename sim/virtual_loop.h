#pragma once

#include "sim/sim_link.h"
#include "sim/virtual_time.h"

#include <functional>

// Runs a cycle against the simulated controller on virtual time: each step moves the clock to
// the next event, a reply piece or the time-out, and hands it over. No real time passes.
class VirtualLoop {
public:
    VirtualLoop(VirtualClock& clock, SimLink& link, VirtualTimer& timer)
        : clock_(clock), link_(link), timer_(timer) {}

    // False when nothing is left to happen.
    bool Step() {
        const std::optional<qint64> reply = link_.NextDue();
        const bool timerDue = timer_.IsActive() && (!reply || timer_.Due() < *reply);
        if (timerDue) {
            clock_.AdvanceTo(timer_.Due());
            timer_.Fire();
            return true;
        }
        if (!reply) {
            return false;
        }
        clock_.AdvanceTo(*reply);
        return link_.DeliverNext();
    }

    // Steps until done() holds or maxMs of virtual time have passed; whether done() held.
    bool RunUntil(const std::function<bool()>& done, qint64 maxMs) {
        const qint64 end = clock_.Now() + maxMs;
        while (!done()) {
            if (clock_.Now() > end || !Step()) {
                return done();
            }
        }
        return true;
    }

    void RunFor(qint64 ms) {
        const qint64 end = clock_.Now() + ms;
        RunUntil([&] { return clock_.Now() >= end; }, ms);
    }

private:
    VirtualClock& clock_;
    SimLink& link_;
    VirtualTimer& timer_;
};
