#include "bench/bare_line.h"

#include "bench/figure.h"
#include "protocol/protocol_constants.h"
#include "support/sim_process.h"

#include <QElapsedTimer>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <ctime>
#include <thread>
#include <vector>

namespace {

constexpr int kSpans = 3;
constexpr int kSpanSeconds = 5;
constexpr int kReplyWaitMs = 100;

// Writes a frame and waits for its four-byte reply; false when none came.
bool Exchange(int fd, const Frame& frame) {
    if (::write(fd, frame.bytes.data(), frame.bytes.size()) !=
        static_cast<ssize_t>(frame.bytes.size())) {
        return false;
    }
    std::size_t got = 0;
    char reply[64];
    while (got < frame.bytes.size()) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, kReplyWaitMs) <= 0) {
            return false;
        }
        const ssize_t n = ::read(fd, reply, sizeof reply);
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

}  // namespace

BareLine::BareLine(const QString& path)
    : fd_(::open(qPrintable(path), O_RDWR | O_NOCTTY | O_NONBLOCK)) {
    if (fd_ < 0) {
        return;
    }
    termios raw{};
    ::tcgetattr(fd_, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(fd_, TCSANOW, &raw);
    answered_ = Exchange(fd_, qx57::kGreeting);
}

BareLine::~BareLine() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

double BareLine::Poll(const std::atomic<bool>& stop) {
    const double cpu = ThreadCpuMs();
    while (!stop.load()) {
        if (!Exchange(fd_, qx57::kReadRequest)) {
            return -1;
        }
    }
    return ThreadCpuMs() - cpu;
}

// The bare line's share of one core is the floor under window_cpu_*: the kernel's and the
// machine's cost of waking at line speed, which no program on it goes below. The limit beside
// it is the aim of window_cpu_closed. The median of kSpans spans.
Figure BareLineCpu() {
    const SimProcess sim(PacedSimArguments());
    BareLine line(sim.Path());
    std::vector<double> shares;
    for (int span = 0; line.Open() && span < kSpans; ++span) {
        std::atomic<bool> stop = false;
        QElapsedTimer wall;
        wall.start();
        double cpu = 0;
        std::thread poller([&] { cpu = line.Poll(stop); });
        QThread::sleep(kSpanSeconds);
        stop = true;
        poller.join();
        if (cpu < 0) {
            return {"bare_line_cpu", -1, "%", 1, "%", -1};
        }
        shares.push_back(100.0 * cpu / static_cast<double>(wall.elapsed()));
    }
    if (shares.empty()) {
        return {"bare_line_cpu", -1, "%", 1, "%", -1};
    }
    const double share = Median(shares);
    return {"bare_line_cpu", share, "%", 1, "%", share};
}
