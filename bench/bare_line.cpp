#include "bench/figure.h"

#include "protocol/protocol_constants.h"
#include "support/sim_process.h"

#include <QElapsedTimer>

#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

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

}  // namespace

// What polling costs on this machine without the program: a loop of plain poll, read and write
// calls that asks qx57-sim --paced for a value again and again, one wake-up per exchange as the
// program has. Its share of one core is the floor under window_cpu_*: the kernel's and the
// machine's cost of waking at line speed, which no program on it goes below. The limit beside
// it is the aim of window_cpu_closed. The median of kSpans spans.
Figure BareLineCpu() {
    const SimProcess sim(PacedSimArguments());
    const int fd = ::open(qPrintable(sim.Path()), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return {"bare_line_cpu", -1, "%", 1, "%", -1};
    }
    termios raw{};
    ::tcgetattr(fd, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(fd, TCSANOW, &raw);
    bool answered = Exchange(fd, qx57::kGreeting);
    std::vector<double> shares;
    for (int span = 0; answered && span < kSpans; ++span) {
        const double cpu = ProcessCpuMs();
        QElapsedTimer wall;
        wall.start();
        while (answered && wall.elapsed() < kSpanSeconds * 1000) {
            answered = Exchange(fd, qx57::kReadRequest);
        }
        shares.push_back(100.0 * (ProcessCpuMs() - cpu) / static_cast<double>(wall.elapsed()));
    }
    ::close(fd);
    if (!answered) {
        return {"bare_line_cpu", -1, "%", 1, "%", -1};
    }
    const double share = Median(shares);
    return {"bare_line_cpu", share, "%", 1, "%", share};
}
