/*
 * Searches the given serial ports for a QX57 controller by opening them all, greeting each, and
 * taking the first port that replies with the greeting. Start records one PortResult per
 * candidate, in order, alongside one Probe. Open failures are recorded at once, and the open ports
 * are greeted. Either the first matching reply in OnReceive, or Tick after the cycle's reply
 * time-out, calls Finish, which closes the ports and hands the result to the callback.
 * NoAnswerText turns a result without an answer into a message grouped by reason.
 */
#include "serial/controller_finder.h"

#include "protocol/communication_cycle.h"
#include "protocol/protocol_constants.h"
#include "serial/controller_line.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// BadAddress has no outcome of its own and is reported as not available.
ControllerFinder::Outcome OutcomeOf(const OpenError& error) {
    switch (error.kind) {
        case OpenError::Kind::Busy:
            return ControllerFinder::Outcome::Busy;
        case OpenError::Kind::NoPermission:
            return ControllerFinder::Outcome::NoPermission;
        case OpenError::Kind::Unavailable:
        case OpenError::Kind::BadAddress:
            break;
    }
    return ControllerFinder::Outcome::Unavailable;
}

// /dev/ttyUSB0 as ttyUSB0: the message has room for a few short names per line.
QString ShortName(const QString& path) {
    // "/dev/ttyUSB0" becomes "ttyUSB0"; other paths are left unchanged.
    const QLatin1String dev("/dev/");
    return path.startsWith(dev) ? path.mid(dev.size()) : path;
}

}  // namespace

ControllerFinder::ControllerFinder(ProbeFactory makeProbe) : makeProbe_(std::move(makeProbe)) {}

ControllerFinder::~ControllerFinder() {
    CloseProbes();
}

void ControllerFinder::Start(const QList<Candidate>& candidates, Done done) {
    // A search still running is ended without calling its callback before the old probes are
    // dropped.
    Cancel();
    probes_.clear();
    result_ = {};
    done_ = std::move(done);
    ticks_ = 0;
    running_ = true;
    for (const Candidate& candidate : candidates) {
        // probes_ and result_.ports grow together, so a probe's index is also its port's index in
        // the result, which OnReceive relies on.
        Probe& probe = probes_.emplace_back(Probe{candidate.entry, makeProbe_(), {}});
        PortResult& port =
            result_.ports.emplace_back(PortResult{candidate.path, Outcome::Silent, {}});
        probe.port->SelectPort(candidate.path);
        // A port that fails to open keeps its outcome and group in the result, and its probe keeps
        // a null port, which every later loop skips.
        if (!OpenControllerLine(*probe.port)) {
            const OpenError error = probe.port->LastOpenError();
            port.outcome = OutcomeOf(error);
            port.group = error.group;
            probe.port.reset();
        }
    }
    // Greeted only once every port is open, so an answer cannot end the search half-way.
    bool greeted = false;
    // Checking running_ stops further greetings once a reply has already finished the search.
    for (std::size_t i = 0; i < probes_.size() && running_; ++i) {
        if (SerialPort* port = probes_[i].port.get()) {
            port->OnReceive([this, i] { OnReceive(probes_[i]); });
            port->WriteText(qx57::kGreeting.toBytes());
            greeted = true;
        }
    }
    if (!greeted && running_) {
        // Called at once when no port opened, so the result lists only open failures.
        Finish(0);
    }
}

void ControllerFinder::OnReceive(Probe& probe) {
    // Replies are collected across reads, since the greeting may arrive split. After the search
    // ends, data is still drained but no longer checked.
    probe.received += probe.port->ReadAll();
    if (running_ && probe.received.contains(qx57::kGreeting.toBytes())) {
        result_.ports[&probe - probes_.data()].outcome = Outcome::Answered;
        Finish(probe.entry);
    }
}

void ControllerFinder::Tick() {
    // Counts ticks of 100 ms: with a 2 s reply time-out, the 20th tick ends the search with no
    // answer.
    if (running_ && ++ticks_ * kTick >= CommunicationCycle::kReplyTimeout) {
        Finish(0);
    }
}

void ControllerFinder::Cancel() {
    if (running_) {
        running_ = false;
        CloseProbes();
        done_ = nullptr;
    }
}

void ControllerFinder::Finish(int entry) {
    running_ = false;
    CloseProbes();
    result_.entry = entry;
    // done_ is cleared before the call, so it runs at most once per search even if the callback
    // starts or cancels a search.
    const Done done = std::exchange(done_, nullptr);
    if (done) {
        done(result_);
    }
}

void ControllerFinder::CloseProbes() {
    for (Probe& probe : probes_) {
        if (probe.port) {
            probe.port->Close();
        }
    }
}

QString NoAnswerText(const ControllerFinder::Result& result) {
    using Outcome = ControllerFinder::Outcome;
    if (result.ports.isEmpty()) {
        return QCoreApplication::translate("Ports", "no serial port to search");
    }
    static const std::array<std::pair<Outcome, const char*>, 4> kReasons{{
        {Outcome::Silent, "silent"},
        {Outcome::Busy, "busy"},
        {Outcome::NoPermission, "no permission"},
        {Outcome::Unavailable, "not available"},
    }};
    // One line per reason, and per group for ports without permission.
    QList<std::pair<QString, QStringList>> rows;
    // Rows follow the order of kReasons, then the ports' order; answered ports fall in no row.
    for (const auto& [outcome, reason] : kReasons) {
        for (const ControllerFinder::PortResult& port : result.ports) {
            if (port.outcome != outcome) {
                continue;
            }
            // Ports with a group get their own row per group. For example, ttyS0 and ttyS1 without
            // permission for group "dialout" become "no permission (group "dialout"): ttyS0,
            // ttyS1".
            const QString label = port.group.isEmpty()
                                      ? QLatin1String(reason)
                                      : QCoreApplication::translate("Ports", "%1 (group \"%2\")")
                                            .arg(QLatin1String(reason), port.group);
            auto row = std::find_if(rows.begin(), rows.end(),
                                    [&](const auto& r) { return r.first == label; });
            if (row == rows.end()) {
                row = rows.insert(rows.end(), {label, {}});
            }
            row->second.append(ShortName(port.path));
        }
    }
    QStringList lines{QCoreApplication::translate("Ports", "no QX57 controller answered")};
    for (const auto& [label, names] : rows) {
        lines.append(label + QLatin1String(": ") + names.join(QLatin1String(", ")));
    }
    // Lines of a message are joined by carriage returns.
    return lines.join(QLatin1Char('\r'));
}
