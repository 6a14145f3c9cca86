/*
 * Serves the model on a pseudo-terminal in real time. Open creates the terminal and sets its slave
 * side raw at 19200 baud, and Serve then loops on the master side. Each pass waits in ppoll until
 * input arrives or the earliest queued reply is due. ReadInput hands each read to the model and
 * queues every reply chunk with a due time worked out from inFree_ and outFree_, the moments the
 * inbound and outbound directions of the simulated line next fall idle. WriteDue then sends the
 * chunks whose time has come, in queue order.
 */
#include "sim/pty_server.h"

#include "protocol/protocol_constants.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int kIdlePollMs = 200;
constexpr std::size_t kReadChunk = 256;
}  // namespace

PtyServer::PtyServer(Qx57Model& model, LinkPacing pacing, bool log)
    : model_(model), pacing_(pacing), log_(log) {}

PtyServer::~PtyServer() {
    if (slave_ >= 0) {
        ::close(slave_);
    }
    if (master_ >= 0) {
        ::close(master_);
    }
}

bool PtyServer::Open(QString* error) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    path_ = QString::fromLocal8Bit(::ptsname(master_));
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    termios raw{};
    ::tcgetattr(slave_, &raw);
    ::cfmakeraw(&raw);
    ::cfsetspeed(&raw, B19200);
    ::tcsetattr(slave_, TCSANOW, &raw);
    return true;
}

double PtyServer::NowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
}

// Time a paced line needs to carry the bytes. At 1920 bytes per second, a 4-byte frame takes
// 1000*4/1920 ≈ 2.08 ms; unpaced, bytes take no time.
double PtyServer::WireMs(qsizetype bytes) const {
    return pacing_.paced ? 1000.0 * static_cast<double>(bytes) / qx57::kBytesPerSecond : 0.0;
}

void PtyServer::Log(const char* direction, const QByteArray& bytes) const {
    if (!log_) {
        return;
    }
    std::printf("%10.1f %s %s\n", NowMs(), direction, bytes.toHex(' ').constData());
    std::fflush(stdout);
}

void PtyServer::Serve(const std::atomic<bool>& stop) {
    while (!stop.load()) {
        double waitMs = kIdlePollMs;
        if (!pending_.empty()) {
            // Due times only grow, because each is an outFree_ that never decreases, so the front
            // chunk is the earliest. The wait is clamped to 0 when that chunk is already late, and
            // to at most kIdlePollMs so stop is seen within 200 ms.
            waitMs =
                std::clamp(pending_.front().due - NowMs(), 0.0, static_cast<double>(kIdlePollMs));
        }
        // Replies leave to the microsecond, so a paced line loses no time to rounding.
        const auto waitNs = static_cast<long>(waitMs * 1.0e6);
        // Splits nanoseconds into seconds and the rest; 2.5 ms gives 2,500,000 ns, that is {0 s,
        // 2,500,000 ns}.
        const timespec wait{waitNs / 1'000'000'000L, waitNs % 1'000'000'000L};
        pollfd fd{master_, POLLIN, 0};
        const int ready = ::ppoll(&fd, 1, &wait, nullptr);
        if (ready > 0 && (fd.revents & POLLIN) != 0) {
            ReadInput();
        }
        // Runs after every wakeup, whether by input or by timeout, so due replies go out even
        // while input keeps arriving.
        WriteDue();
    }
}

void PtyServer::ReadInput() {
    char buffer[kReadChunk];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) {
        return;
    }
    const QByteArray bytes(buffer, n);
    Log("in ", bytes);
    // The bytes left the program at once; on a paced line the last of them arrives later.
    inFree_ = std::max(inFree_, NowMs()) + WireMs(bytes.size());
    for (ReplyChunk& chunk : model_.Receive(bytes, static_cast<qint64>(inFree_))) {
        // A reply starts only after the previous reply has left, and after turnaround plus its own
        // delay past the input's arrival. With inFree_ 12.08, turnaround 2 and delay 0, it starts
        // at 14.08; its due time is when its last byte would have left.
        const double start = std::max(outFree_, inFree_ + pacing_.turnaroundMs + chunk.delayMs);
        outFree_ = start + WireMs(chunk.bytes.size());
        pending_.push_back({std::move(chunk.bytes), outFree_});
    }
}

void PtyServer::WriteDue() {
    // A short write is continued from where it stopped; a failing write abandons the rest of that
    // chunk.
    while (!pending_.empty() && pending_.front().due <= NowMs()) {
        const QByteArray bytes = pending_.front().bytes;
        pending_.pop_front();
        Log("out", bytes);
        qsizetype written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(master_, bytes.constData() + written,
                                      static_cast<size_t>(bytes.size() - written));
            if (n <= 0) {
                break;
            }
            written += n;
        }
    }
}
