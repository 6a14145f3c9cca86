#pragma once

#include "model/link_state.h"
#include "params/bitmaps.h"
#include "params/param_def.h"

#include <QString>
#include <QStringList>

#include <vector>

// The actions that throw away changes the controller has not confirmed. Opening a port is not
// one of them: it is offered only while no port is open, and closing the last one has already
// dropped every change.
enum class GuardedAction {
    Quit,       // "teminate" or the window's close box: every unconfirmed change is lost
    ClosePort,  // "close port": every unconfirmed change is lost, loaded ones too
};

// How the window names what it shows now.
class GuardCaptions {
public:
    virtual ~GuardCaptions() = default;
    // The caption of a row's field; for rows 14 and 15 the caption of the frame of their boxes.
    virtual QString RowCaption(int row) const = 0;
    virtual QString BoxCaption(Bitmap bitmap, int n) const = 0;
};

// The question asked before an action that would throw away changes the controller has not
// confirmed, and when it is over. Without widgets: the guard dialog shows it.
//
// The question stays while changes are at risk. The action goes ahead by itself only after the
// user chose to wait and the controller confirmed everything; unanswered, the question stays
// and says that nothing is at risk any more. If the port opens or closes under the question
// (an unplugged adapter), the question is withdrawn: the message about the lost port names
// what was lost, and the user decides again.
class ChangeGuard {
public:
    // Settled: nothing is at risk any more, and the user has not answered yet.
    enum class Step { Asking, Settled, GoAhead, Withdrawn };

    ChangeGuard(const ParamTable& params, const LinkState& state, const GuardCaptions& captions);

    // The rows the action would throw away now, in row order.
    std::vector<int> AtRisk(GuardedAction action) const;
    // What the rows are called in the window now. A bitmap row is named by its boxes that differ
    // from the controller's last word, or by its frame when that word is not known or no box
    // with a function differs.
    QStringList Names(const std::vector<int>& rows) const;
    // For the message about a port that went away: the changes the close throws away, on a
    // line of their own, and apart those whose write frame went out, which the controller may
    // hold; empty when there are none.
    QString LossReport() const;

    // Starts the question before action; false when nothing would be lost, and nothing is asked.
    bool Ask(GuardedAction action, bool portOpen);
    // The user chose to wait.
    void Wait();
    // Whether the question goes on, the action goes ahead, or the question is withdrawn.
    Step Update(bool portOpen) const;

    QString Question() const;
    // "waiting ..." while the user waits for an answering controller; empty otherwise.
    QString Progress() const;
    // The button that carries the action out: "discard" while changes are at risk.
    QString ActionButton() const;
    // Waiting is offered only while the controller answers.
    bool OffersWait() const { return !state_.NoDevice; }
    bool Waiting() const { return waiting_; }

private:
    QStringList NamesOf(int row) const;
    // The rows at risk that the controller refused, and the others.
    std::pair<std::vector<int>, std::vector<int>> RefusedAndOthers() const;

    const ParamTable& params_;
    const LinkState& state_;
    const GuardCaptions& captions_;
    GuardedAction action_ = GuardedAction::Quit;
    bool portOpen_ = false;
    bool waiting_ = false;
    qsizetype asked_ = 0;  // changes named when the question was asked
};
