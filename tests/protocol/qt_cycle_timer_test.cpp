#include "protocol/qt_cycle_timer.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The real timer, with the times of its time-outs in ms since it was made.
struct TimedTimer {
    TimedTimer() {
        clock.start();
        timer.OnTimeOut([this] { fired.push_back(clock.elapsed()); });
    }
    QtCycleTimer timer;
    QElapsedTimer clock;
    std::vector<qint64> fired;
};

}  // namespace

// Started again at every frame, it runs out only once the frames stop, an interval after
// the last start; a shorter interval set while a long one runs counts at once.
TEST(QtCycleTimer, RunsOutAnIntervalAfterTheLastStart) {
    TimedTimer t;
    t.timer.SetInterval(40ms);
    std::vector<qint64> starts;
    for (int frame = 0; frame < 20 && t.fired.empty(); ++frame) {
        starts.push_back(t.clock.elapsed());
        t.timer.Start();
        QTest::qWait(5);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t.fired.empty(); }, 5000));
    t.timer.Stop();
    // A loaded machine may hold the loop up for longer than the interval: then it runs out
    // between two starts, but never sooner than an interval after the one before.
    const auto lastBefore = std::upper_bound(starts.begin(), starts.end(), t.fired.front());
    EXPECT_GE(t.fired.front() - *(lastBefore - 1), 40);

    TimedTimer shortened;
    shortened.timer.SetInterval(1000ms);
    shortened.timer.Start();
    const qint64 shortStart = shortened.clock.elapsed();
    shortened.timer.SetInterval(20ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shortened.fired.empty(); }, 900));
    EXPECT_GE(shortened.fired.front() - shortStart, 20);
}

// It repeats at its interval until it is stopped, also from its own time-out, and starts
// again after a stop; a new interval set at a time-out (the recovery ticks) takes over.
TEST(QtCycleTimer, RepeatsUntilStopped) {
    TimedTimer t;
    t.timer.SetInterval(20ms);
    t.timer.Start();
    const qint64 start = t.clock.elapsed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.fired.size() >= 3; }, 5000));
    EXPECT_GE(t.fired[2] - start, 60);
    EXPECT_TRUE(t.timer.IsActive());

    t.timer.Stop();
    EXPECT_FALSE(t.timer.IsActive());
    const std::size_t stoppedAt = t.fired.size();
    QTest::qWait(60);
    EXPECT_EQ(t.fired.size(), stoppedAt);

    t.fired.clear();
    t.timer.OnTimeOut([&] {
        t.fired.push_back(t.clock.elapsed());
        t.fired.size() == 1 ? t.timer.SetInterval(30ms) : t.timer.Stop();
    });
    t.timer.SetInterval(10ms);
    t.timer.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.fired.size() >= 2; }, 5000));
    EXPECT_GE(t.fired[1] - t.fired[0], 30);
    QTest::qWait(60);
    EXPECT_EQ(t.fired.size(), 2U);
    EXPECT_FALSE(t.timer.IsActive());
    EXPECT_EQ(t.timer.Interval(), 30ms);
}
