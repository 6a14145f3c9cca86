#pragma once

#include "protocol/serial_port.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// "find controller": every listed port is opened at the controller's line settings and greeted
// at once, and the first port whose reply is the greeting is the controller's. A port that has
// not answered within the cycle's reply time-out is silent, so the search takes that long at
// most, however many ports there are. Time passes in ticks that the owner gives every kTick
// while the search runs.
class ControllerFinder {
public:
    static constexpr std::chrono::milliseconds kTick{100};

    enum class Outcome { Answered, Silent, Busy, NoPermission, Unavailable };
    struct Candidate {
        int entry = 0;  // the menu entry that opens the port
        QString path;   // the device
    };
    struct PortResult {
        QString path;
        Outcome outcome = Outcome::Silent;
        QString group;  // NoPermission: the group that owns the device, when known
    };
    struct Result {
        int entry = 0;            // the entry of the port that answered first; 0 when none did
        QList<PortResult> ports;  // every candidate, in the order given
    };
    using ProbeFactory = std::function<std::unique_ptr<SerialPort>()>;
    using Done = std::function<void(const Result&)>;

    explicit ControllerFinder(ProbeFactory makeProbe);
    ControllerFinder(const ControllerFinder&) = delete;
    ControllerFinder& operator=(const ControllerFinder&) = delete;
    ~ControllerFinder();

    // Opens and greets every candidate. done is called once: at the first answer, when the
    // time-out has passed, or at once when no port opens at all.
    void Start(const QList<Candidate>& candidates, Done done);
    void Tick();
    // Ends a search without a result; every probe is closed.
    void Cancel();
    bool Running() const { return running_; }

private:
    struct Probe {
        int entry = 0;
        std::unique_ptr<SerialPort> port;
        QByteArray received;
    };
    void OnReceive(Probe& probe);
    void Finish(int entry);
    void CloseProbes();

    ProbeFactory makeProbe_;
    // Probes stay alive until the next search: the first answer is handled inside its own
    // port's receive notification, where the port must not be destroyed.
    std::vector<Probe> probes_;
    Result result_;
    Done done_;
    int ticks_ = 0;
    bool running_ = false;
};

// The message when no port answered: each port with its reason.
QString NoAnswerText(const ControllerFinder::Result& result);
