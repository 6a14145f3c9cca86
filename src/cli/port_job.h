#pragma once

#include "cli/exit_status.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class ControllerSession;

// What one port's job ended with.
struct PortResult {
    ExitStatus status = ExitStatus::Ok;
    QStringList lines;  // the job's output: values, a table of changes
    QString summary;    // the result line of the port when several run at once
    QString error;      // for stderr; empty when all went well
    QJsonObject json;   // read --json
};

// A command as it runs on one controller. The session calls it after every reply; the job
// decides when it is done. Silence, a lost port, the run's time limit and Ctrl+C end it from
// outside.
class PortJob {
public:
    using Done = std::function<void(const PortResult&)>;

    // A job that gains no row read or confirmed for this long ends: a line that answers the
    // greeting but damages the replies after it would otherwise recover for ever.
    static constexpr std::chrono::milliseconds kStallLimit{10'000};

    PortJob(ControllerSession& session, Done done);
    PortJob(const PortJob&) = delete;
    PortJob& operator=(const PortJob&) = delete;
    virtual ~PortJob();

    // Opens the port and starts; false (and done) when the port is not available.
    bool Start();
    bool Finished() const { return finished_; }

    // Ends the job from outside: the controller is silent, the port went away, the run's time
    // is up, or the user pressed Ctrl+C.
    void Silent();
    void Lost(const QString& reason);
    void TimeUp();
    // Ctrl+C, or SIGTERM when terminated.
    void Interrupt(bool terminated);
    // The job ends when it makes no progress for this long; kStallLimit unless set.
    void SetStallLimit(std::chrono::milliseconds limit) { stallLimit_ = limit; }

protected:
    enum class StopReason { Silent, Lost, TimeUp, Interrupted, Terminated, Stalled };

    virtual void OnStarted() {}
    virtual void OnReply() = 0;
    // A count that grows as the job gets on: by default the rows read. Nothing for a job that
    // has no end of its own.
    virtual std::optional<int> Progress() const;
    // How the job ends when stopped from outside; by default as the reason says.
    virtual PortResult Stopped(StopReason reason, const QString& why);
    static ExitStatus StatusOf(StopReason reason);

    void Finish(PortResult result);
    ControllerSession& Session() { return session_; }
    const ControllerSession& Session() const { return session_; }

private:
    void WatchProgress();
    void Stalled();

    ControllerSession& session_;
    Done done_;
    bool finished_ = false;
    QTimer stall_;
    std::chrono::milliseconds stallLimit_ = kStallLimit;
    int mostProgress_ = -1;
    // The session's damaged replies at the last progress.
    int damagedBefore_ = 0;
};
