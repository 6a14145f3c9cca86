/*
 * Gives every port job the same lifecycle. The constructor hooks the session's callbacks, and
 * Start opens the port. Each way of ending leads to Finish: a failed open, no connection, silence,
 * a lost port, a stall, the time limit or a signal. After that, the finished_ checks make later
 * events do nothing. A single-shot stall timer restarts whenever Progress rises above its highest
 * value so far; when the timer runs out, the count of damaged replies since then chooses the
 * message.
 */
#include "cli/port_job.h"

#include "cli/controller_session.h"
#include "serial/controller_line.h"

#include <algorithm>

namespace {

const QString kNoAnswer = QStringLiteral("no answer from the controller");
const QString kTimeUp = QStringLiteral("not done within the time limit");
const QString kInterrupted = QStringLiteral("interrupted");
const QString kTerminated = QStringLiteral("terminated");

}  // namespace

PortJob::PortJob(ControllerSession& session, Done done)
    : session_(session), done_(std::move(done)) {
    // OnReply may itself finish the job, so finished_ is checked again before WatchProgress.
    session_.onReply = [this] {
        if (!finished_) {
            OnReply();
        }
        if (!finished_) {
            WatchProgress();
        }
    };
    stall_.setSingleShot(true);
    QObject::connect(&stall_, &QTimer::timeout, [this] { Stalled(); });
    session_.onSilent = [this] { Silent(); };
    session_.onLost = [this](const QString& reason) { Lost(reason); };
    session_.onNotConnected = [this](const QString& why) {
        if (!finished_) {
            // The reason fills both text fields of the result.
            Finish({ExitStatus::PortNotAvailable, {}, why, why, {}});
        }
    };
}

PortJob::~PortJob() {
    // The session outlives its job, and these callbacks capture this, so they are cleared before
    // the job goes.
    session_.onReply = nullptr;
    session_.onSilent = nullptr;
    session_.onLost = nullptr;
    session_.onNotConnected = nullptr;
}

bool PortJob::Start() {
    if (!session_.Open()) {
        const QString why = session_.OpenFailure();
        // A failed open finishes the job inside Start, so Done runs before Start returns.
        Finish({ExitStatus::PortNotAvailable, {}, why, why, {}});
        return false;
    }
    OnStarted();
    // A Progress of nullopt, as a monitor gives, never starts the stall timer.
    WatchProgress();
    return true;
}

std::optional<int> PortJob::Progress() const {
    const ParamTable& rows = session_.Params();
    return static_cast<int>(
        std::count_if(rows.begin(), rows.end(), [](const ParamDef& row) { return row.ReadDone; }));
}

void PortJob::WatchProgress() {
    const std::optional<int> progress = Progress();
    // A silence makes the rows read again: only more than ever before is progress.
    if (progress && *progress > mostProgress_) {
        mostProgress_ = *progress;
        damagedBefore_ = session_.DamagedReplies();
        stall_.start(stallLimit_);
    }
}

void PortJob::Stalled() {
    if (finished_) {
        return;
    }
    // Counts only the damaged replies since the last progress, not those since the port opened.
    const int damaged = session_.DamagedReplies() - damagedBefore_;
    const QString why =
        damaged > 0 ? QStringLiteral("the controller's replies are damaged: %1 bad check %2")
                          .arg(damaged)
                          .arg(damaged == 1 ? QStringLiteral("byte") : QStringLiteral("bytes"))
                    : QStringLiteral("no row read or confirmed for %1 s")
                          .arg(std::chrono::duration<double>(stallLimit_).count());
    Finish(Stopped(StopReason::Stalled, why));
}

void PortJob::Silent() {
    if (!finished_) {
        Finish(Stopped(StopReason::Silent, kNoAnswer));
    }
}

void PortJob::Lost(const QString& reason) {
    if (!finished_) {
        Finish(Stopped(StopReason::Lost, kPortLost + reason));
    }
}

void PortJob::TimeUp() {
    if (!finished_) {
        Finish(Stopped(StopReason::TimeUp, kTimeUp));
    }
}

void PortJob::Interrupt(bool terminated) {
    if (!finished_) {
        Finish(Stopped(terminated ? StopReason::Terminated : StopReason::Interrupted,
                       terminated ? kTerminated : kInterrupted));
    }
}

PortResult PortJob::Stopped(StopReason reason, const QString& why) {
    return {StatusOf(reason), {}, why, why, {}};
}

ExitStatus PortJob::StatusOf(StopReason reason) {
    switch (reason) {
        case StopReason::Silent:
        case StopReason::TimeUp:
        case StopReason::Stalled:
            return ExitStatus::NoAnswer;
        case StopReason::Lost:
            return ExitStatus::PortNotAvailable;
        case StopReason::Interrupted:
            return ExitStatus::Interrupted;
        case StopReason::Terminated:
            return ExitStatus::Terminated;
    }
    // Reached only by a value outside the listed reasons.
    return ExitStatus::NoAnswer;
}

void PortJob::Finish(PortResult result) {
    // finished_ is set before anything else, so any callback that arrives during Close or done_ is
    // ignored.
    finished_ = true;
    stall_.stop();
    // Closing stops the timer before Done runs, so no later time-out reaches a finished job.
    session_.Close();
    done_(result);
}
