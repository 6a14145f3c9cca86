#pragma once

#include "history/history_records.h"
#include "model/controller_model.h"
#include "params/param_def.h"
#include "protocol/link_observer.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Where the recorder's snapshots and journal entries go.
class HistorySink {
public:
    virtual ~HistorySink() = default;
    virtual void RecordSnapshot(const Snapshot& snapshot) = 0;
    virtual void RecordJournal(const JournalEntry& entry) = 0;
};

// What the recorder asks about the connection when it needs to know.
struct SessionInfo {
    QString port;
    bool demo = false;
    QString firmware;  // as the window shows it, "07364-118"
};

// Follows one connection after another and tells the sink what to keep: a snapshot the first
// time every row has been read after a connect, and a journal entry for every change the
// controller confirms or refuses, every write it took that the link lost before the read-back,
// and every change dropped when the port closes. The source of a change is read from the table
// at the moment the line reports it, and what was read from the model.
//
// The controller is known by its serial number once row 16 has been read. Entries that come
// before are held until then, or until the port closes, when they go to the serial number
// known by then.
class HistoryRecorder final : public LinkObserver {
public:
    using Clock = std::function<QDateTime()>;

    // model: what was read since the connect, and the changes that wait.
    HistoryRecorder(const ControllerModel& model, HistorySink& sink,
                    std::function<SessionInfo()> session,
                    Clock now = &QDateTime::currentDateTimeUtc);

    // The events of the line it keeps: the port opening and closing, values read, changes
    // confirmed or refused, and the time-out after which the cycle reads everything again.
    void OnLinkEvent(const LinkEvent& event) override;

    void PortOpened();
    void ValueReceived(int row, quint16 word);
    void ChangeConfirmed(int row, quint16 oldWord, quint16 newWord);
    void WriteRefused(int row, quint16 word);
    // The controller took the write, and the link was lost before it was read back.
    void WriteUnconfirmed(int row, quint16 word);
    // The controller stopped answering: the one that answers next may be another.
    void ControllerSilent();
    // Reported before the unconfirmed changes of the closed port are dropped; portGone when
    // the port went away rather than being closed.
    void PortClosed(bool portGone = false);
    // A change that waits is dropped because another controller answered: journalled for the
    // controller it was made for.
    void ChangeDroppedForOther(int row);

    // The controller connected, once its serial number has been read.
    const std::optional<ControllerId>& Connected() const { return controller_; }

private:
    bool AllRead() const;
    void Identify(quint16 serialWord);
    void TakeSnapshot();
    void Journal(int row, std::optional<quint16> oldWord, quint16 newWord, ChangeOutcome outcome);
    JournalEntry Entry(int row, std::optional<quint16> oldWord, quint16 newWord,
                       ChangeOutcome outcome) const;
    // The word a change that waits would write; nothing when it has none.
    std::optional<quint16> PendingWord(int row) const;
    void EndSession();

    const ControllerModel& model_;
    const ParamTable& params_;
    HistorySink& sink_;
    std::function<SessionInfo()> session_;
    Clock now_;

    bool open_ = false;
    bool snapshotTaken_ = false;
    std::optional<ControllerId> controller_;
    std::vector<JournalEntry> waiting_;
    // Per row, the change (its count in the table) and word of the last refusal journalled.
    std::array<std::optional<std::pair<quint32, quint16>>, kParamCount> refused_{};
    // Per row, the word of a write journalled as taken but not confirmed.
    std::array<std::optional<quint16>, kParamCount> unconfirmed_{};
};
