/*
 * Carries text between the program and the simulated controller inside the process. WriteText
 * hands each written text to the model at the time its last byte would leave the line, and queues
 * every reply chunk as a Piece whose due time is when its last byte would arrive. outFree_ and
 * inFree_ hold when each direction of the line is next free, so texts and replies queue behind one
 * another. DeliverNext moves the front piece into the receive buffer and ReadAll empties it; in
 * live mode a single-shot timer, re-armed after each write and each round of deliveries, does the
 * delivering.
 */
#include "sim/sim_link.h"

#include "protocol/protocol_constants.h"

#include <cmath>

SimLink::SimLink(Qx57Model& model, Clock now, LinkPacing pacing)
    : model_(model), now_(std::move(now)), pacing_(pacing) {}

// An unplugged adapter cannot be opened; a fresh open drops replies and input left from an earlier
// session.
bool SimLink::Open() {
    if (!plugged_) {
        return false;
    }
    open_ = true;
    pending_.clear();
    input_.clear();
    return true;
}

// Stopping the live timer and clearing both queues means nothing arrives after the close.
void SimLink::Close() {
    open_ = false;
    pending_.clear();
    input_.clear();
    if (live_) {
        live_->stop();
    }
}

bool SimLink::SetOption(PortOption option, const QVariant& value) {
    if (option == PortOption::ReceiveThreshold) {
        // Values below 1 become 1, so any non-empty buffer can notify; other options are accepted
        // without effect.
        threshold_ = std::max<qint64>(1, value.toLongLong());
    }
    return true;
}

// Time the bytes occupy the line at kBytesPerSecond, or no time when unpaced; kBytesPerSecond
// bytes take 1000 ms.
double SimLink::WireMs(qsizetype bytes) const {
    return pacing_.paced ? 1000.0 * static_cast<double>(bytes) / qx57::kBytesPerSecond : 0.0;
}

void SimLink::WriteText(const QByteArray& text) {
    if (!open_) {
        return;
    }
    const auto now = static_cast<double>(now_());
    // Sending starts once both the clock and earlier output allow it: with outFree_ at 103, the
    // clock at 100 and 5.2 ms of text, outFree_ becomes 108.2 and arrived rounds up to 109.
    outFree_ = std::max(outFree_, now) + WireMs(text.size());
    const auto arrived = static_cast<qint64>(std::ceil(outFree_));
    for (ReplyChunk& chunk : model_.Receive(text, arrived)) {
        // A reply starts after the controller has the whole text plus turnaround and the chunk's
        // delay, but never before the previous reply has finished arriving.
        const double start = std::max(inFree_, outFree_ + pacing_.turnaroundMs + chunk.delayMs);
        inFree_ = start + WireMs(chunk.bytes.size());
        pending_.push_back({std::move(chunk.bytes), inFree_});
    }
    if (watcher_) {
        watcher_(Qx57Model::Direction::In, text);
    }
    ArmLiveTimer();
}

QByteArray SimLink::ReadAll() {
    QByteArray bytes;
    bytes.swap(input_);
    if (watcher_ && !bytes.isEmpty()) {
        watcher_(Qx57Model::Direction::Out, bytes);
    }
    return bytes;
}

std::optional<qint64> SimLink::NextDue() const {
    if (pending_.empty()) {
        return std::nullopt;
    }
    // Rounded up, so a clock advanced to this millisecond has reached the piece's fractional due
    // time.
    return static_cast<qint64>(std::ceil(pending_.front().due));
}

bool SimLink::DeliverNext() {
    if (pending_.empty() || !open_) {
        return false;
    }
    const Piece piece = std::move(pending_.front());
    pending_.pop_front();
    input_ += piece.bytes;
    // Below the threshold the bytes wait in input_ until later pieces fill it.
    if (input_.size() >= threshold_) {
        NotifyReceive();
    }
    return true;
}

void SimLink::StartLive() {
    if (!live_) {
        // Created once; later calls only re-arm it.
        live_ = std::make_unique<QTimer>();
        live_->setSingleShot(true);
        live_->setTimerType(Qt::PreciseTimer);
        QObject::connect(live_.get(), &QTimer::timeout, [this] {
            // Only what was on its way already: the replies to frames sent from here wait for
            // the next turn of the event loop, as they would on a real line.
            for (std::size_t due = pending_.size();
                 due > 0 && !pending_.empty() &&
                 pending_.front().due <= static_cast<double>(now_());
                 --due) {
                DeliverNext();
            }
            ArmLiveTimer();
        });
    }
    ArmLiveTimer();
}

void SimLink::ArmLiveTimer() {
    if (!live_ || pending_.empty()) {
        return;
    }
    const double wait = pending_.front().due - static_cast<double>(now_());
    // An overdue piece gives a negative wait, clamped to 0, so the timer fires on the next turn of
    // the event loop.
    live_->start(std::max(0, static_cast<int>(std::ceil(wait))));
}

void SimLink::Unplug() {
    plugged_ = false;
    // Only an open line reports the loss, and its queued replies are dropped so none arrive
    // afterwards.
    if (open_) {
        pending_.clear();
        NotifyLost(QStringLiteral("the device was removed"));
    }
}
