#pragma once

#include "model/controller_model.h"
#include "params/param_def.h"
#include "protocol/link_observer.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

// Where the cycle and the port control report what happens on the line. It stamps each event
// with the time since the port was opened and since the start, adds what follows from the frames (a
// refused write; a write the controller acknowledged and then sent back when read), and passes
// everything on to its observers in order.
class LinkEvents final : public LinkObserver {
public:
    using Clock = std::function<qint64()>;  // monotonic milliseconds

    // model: what was read before a write, for a write that is lost before its read-back.
    explicit LinkEvents(const ControllerModel& model, Clock now = SteadyMs);

    void Add(LinkObserver& observer);
    void Remove(LinkObserver& observer);

    void OnLinkEvent(const LinkEvent& event) override;

    // Milliseconds since the last PortOpened.
    qint64 SinceOpen() const { return now_() - openedAt_; }
    // Milliseconds since these events were made, at the program's start.
    qint64 SinceStart() const { return now_() - startedAt_; }

    static qint64 SteadyMs();

private:
    void Forward(const LinkEvent& event);
    void FollowWrites(const LinkEvent& event);

    const ControllerModel& model_;
    Clock now_;
    qint64 startedAt_ = 0;
    qint64 openedAt_ = 0;
    std::vector<LinkObserver*> observers_;
    // Before the session ends: the acknowledged writes that were never read back.
    void ReportUnconfirmedWrites(const LinkEvent& cause);

    // The write frame in flight, and per row the word of an acknowledged write that waits for
    // its read-back.
    struct Write {
        int row = 0;
        quint16 word = 0;
        QByteArray frame;
    };
    std::optional<Write> writeOut_;
    std::array<std::optional<quint16>, kParamCount> awaitingReadBack_{};
};
