#pragma once

#include "history/history_recorder.h"
#include "history/history_store.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

// The history store on a thread of its own. The controller work hands its records over and
// goes on at once; reads answer later, on the thread that asked. A damaged file is moved aside
// once and a new one started; a file that may not be written is read, and nothing new is kept.
// Any other failure (the file cannot be opened or written, stays locked, or the disk is full)
// turns the history off: what comes after is not kept until Retry opens the file again.
class BackgroundHistory final : public QObject, public HistorySink {
    Q_OBJECT
public:
    enum class State { Closed, Opening, On, ReadOnly, Off };

    // Where a damaged history file went, and what was found wrong with it.
    struct MovedAside {
        QString file;
        QString movedTo;
        QString reason;
    };

    explicit BackgroundHistory(QString path, HistoryStore::Options options = {},
                               QObject* parent = nullptr);
    // Waits for the records handed over to be written.
    ~BackgroundHistory() override;

    // Opens the database in the background.
    void Start();
    // When the history is off: opens the database again, in the background. The state turns
    // On when that works (a disk that was full has room again) and stays Off when it does not.
    void Retry();

    State CurrentState() const { return state_; }
    // Why the history is off, or read-only.
    const std::optional<HistoryError>& Failure() const { return failure_; }
    // The damaged file moved aside in this run, if one was.
    const std::optional<MovedAside>& Moved() const { return moved_; }

    void RecordSnapshot(const Snapshot& snapshot) override;
    void RecordJournal(const JournalEntry& entry) override;

    // Nothing is answered while the history is off.
    void FetchControllers(std::function<void(const std::vector<KnownController>&)> done);
    void FetchRecords(const ControllerId& controller,
                      std::function<void(const ControllerRecords&)> done);

signals:
    void stateChanged();
    // A snapshot or journal entry was stored.
    void recorded();

private:
    // Runs a task on the store's thread, in the order handed over.
    void Post(std::function<void()> task);
    // On the store's thread: whether the store may be used; opens it the first time.
    bool Usable();
    // On the store's thread: whether the records handed over may be written.
    bool Writable();
    // On the store's thread: a damaged file is moved aside and a new one opened, once;
    // anything else turns the history off. Tells the owner either way.
    void Fail(const HistoryError& error);
    // On the store's thread: turns the history off and tells the owner.
    void Off(const HistoryError& error);
    // On the store's thread: opens the store, or says why not.
    std::optional<HistoryError> OpenStore();
    void Answer(std::function<void()> reply);

    QString path_;
    HistoryStore::Options options_;
    State state_ = State::Closed;
    std::optional<HistoryError> failure_;
    std::optional<MovedAside> moved_;

    QThread thread_;
    QObject* worker_;  // lives on thread_; deleted when the thread ends
    // Used on thread_ only.
    std::unique_ptr<HistoryStore> store_;
    bool failed_ = false;
    bool movedAside_ = false;
};
