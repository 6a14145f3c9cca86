#pragma once

#include "cli/port_job.h"

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>

// velto-cli monitor: the live set distance and set voltage, sampled at a fixed interval, as
// CSV lines, until the run is stopped.
class MonitorJob final : public PortJob {
public:
    using LineSink = std::function<void(const QString&)>;

    // clock: the run's start, which the time column counts from.
    MonitorJob(ControllerSession& session, std::chrono::milliseconds interval,
               const QElapsedTimer& clock, LineSink sink, Done done);

    // The column names of the lines.
    static QString Header();

protected:
    void OnStarted() override;
    void OnReply() override {}
    // Ctrl+C and the end of --timeout are the ordinary ends of a monitor; SIGTERM is not.
    PortResult Stopped(StopReason reason, const QString& why) override;
    // A monitor runs until stopped: it has no progress to lose.
    std::optional<int> Progress() const override { return std::nullopt; }

private:
    void Sample();

    std::chrono::milliseconds interval_;
    const QElapsedTimer& clock_;
    LineSink sink_;
    QTimer sampler_;
};
