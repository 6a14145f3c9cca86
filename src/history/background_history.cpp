/*
 * Runs a HistoryStore on a thread of its own. Public calls on the owner's thread queue lambdas to
 * worker_ through Post; those lambdas alone touch store_, failed_ and movedAside_. Results and
 * state come back through Answer, queued to this object, so state_, failure_ and moved_ are
 * written only on the owner's thread. The store is opened lazily by Usable from whichever queued
 * task runs first. A Damaged error moves the file aside once and reopens; any other failure sets
 * failed_ until Retry clears it.
 */
#include "history/background_history.h"

#include <QCoreApplication>

// worker_ has no parent so it can be moved to thread_; it is deleted by hand below or through
// deleteLater on thread_.
BackgroundHistory::BackgroundHistory(QString path, HistoryStore::Options options, QObject* parent)
    : QObject(parent), path_(std::move(path)), options_(options), worker_(new QObject) {
    thread_.setObjectName(QStringLiteral("controller history"));
    // Tasks handed over before the start wait in the worker's queue.
    worker_->moveToThread(&thread_);
}

BackgroundHistory::~BackgroundHistory() {
    // Never started: no queued task will run, so the worker and anything posted to it are
    // discarded here.
    if (!thread_.isRunning()) {
        delete worker_;
        return;
    }
    // After every record handed over: the connection is closed on the thread that made it.
    Post([this] {
        store_.reset();
        worker_->deleteLater();
        thread_.quit();
    });
    // Blocks until the queue drains, so destruction can stall while pending writes finish.
    thread_.wait();
}

void BackgroundHistory::Start() {
    // Only from Closed: a second Start does nothing.
    if (state_ != State::Closed) {
        return;
    }
    state_ = State::Opening;
    thread_.start(QThread::LowPriority);
    // State stays Opening until OpenStore or Off answers.
    Post([this] { Usable(); });
}

void BackgroundHistory::Retry() {
    // Off arrives only through Answer, so a Retry before that reply is delivered is ignored.
    if (state_ != State::Off) {
        return;
    }
    Post([this] {
        // movedAside_ stays set, so a second damaged file in this run turns the history off
        // instead of being moved.
        failed_ = false;
        Usable();
    });
}

// Once open or failed, no disk work: after a failure every queued record returns false until
// Retry.
bool BackgroundHistory::Usable() {
    if (store_ || failed_) {
        return !failed_;
    }
    if (const std::optional<HistoryError> error = OpenStore()) {
        Fail(*error);
    }
    return !failed_;
}

std::optional<HistoryError> BackgroundHistory::OpenStore() {
    // Kept local so a store whose Open failed never reaches store_.
    auto store = std::make_unique<HistoryStore>(path_, options_);
    if (std::optional<HistoryError> error = store->Open()) {
        return error;
    }
    store_ = std::move(store);
    // Read here, since store_ must not be touched from the owner's thread; a writable store clears
    // failure_.
    const std::optional<HistoryError> readOnly = store_->ReadOnly();
    Answer([this, readOnly] {
        state_ = readOnly ? State::ReadOnly : State::On;
        failure_ = readOnly;
        emit stateChanged();
    });
    return std::nullopt;
}

bool BackgroundHistory::Writable() {
    return Usable() && !store_->ReadOnly();
}

void BackgroundHistory::RecordSnapshot(const Snapshot& snapshot) {
    Post([this, snapshot] {
        if (!Writable()) {
            return;
        }
        const StoreResult<bool> stored = store_->RecordSnapshot(snapshot);
        if (!stored.ok()) {
            Fail(stored.error);
        } else if (*stored.value) {
            Answer([this] { emit recorded(); });
        }
    });
}

void BackgroundHistory::RecordJournal(const JournalEntry& entry) {
    Post([this, entry] {
        if (!Writable()) {
            return;
        }
        const StoreResult<qint64> stored = store_->RecordJournal(entry);
        if (!stored.ok()) {
            Fail(stored.error);
        } else {
            Answer([this] { emit recorded(); });
        }
    });
}

void BackgroundHistory::FetchControllers(
    std::function<void(const std::vector<KnownController>&)> done) {
    Post([this, done = std::move(done)] {
        if (!Usable()) {
            return;
        }
        StoreResult<std::vector<KnownController>> controllers = store_->Controllers();
        if (!controllers.ok()) {
            Fail(controllers.error);
            return;
        }
        Answer([done, list = std::move(*controllers.value)] { done(list); });
    });
}

void BackgroundHistory::FetchRecords(const ControllerId& controller,
                                     std::function<void(const ControllerRecords&)> done) {
    Post([this, controller, done = std::move(done)] {
        if (!Usable()) {
            return;
        }
        StoreResult<ControllerRecords> records = store_->Records(controller);
        if (!records.ok()) {
            Fail(records.error);
            return;
        }
        Answer([done, found = std::move(*records.value)] { done(found); });
    });
}

void BackgroundHistory::Post(std::function<void()> task) {
    // Queued to worker_: runs on thread_, in posting order.
    QMetaObject::invokeMethod(worker_, std::move(task), Qt::QueuedConnection);
}

void BackgroundHistory::Fail(const HistoryError& error) {
    // Dropped before the move, so this store no longer uses the file being moved.
    store_.reset();
    if (error.kind == HistoryError::Kind::Damaged && !movedAside_) {
        // Set before trying, so at most one move per object; the nested Fail below then goes
        // straight to Off.
        movedAside_ = true;
        const StoreResult<QString> aside = HistoryStore::MoveAside(path_, QDate::currentDate());
        if (aside.ok()) {
            const MovedAside moved{path_, *aside.value, error.reason};
            Answer([this, moved] { moved_ = moved; });
            if (const std::optional<HistoryError> again = OpenStore()) {
                Fail(*again);
            }
            return;
        }
        HistoryError stuck = error;
        stuck.reason += QCoreApplication::translate("History", "; it cannot be moved aside: ") +
                        aside.error.reason;
        Off(stuck);
        return;
    }
    Off(error);
}

void BackgroundHistory::Off(const HistoryError& error) {
    // Set at once on the store's thread, so later tasks stop before the owner hears.
    failed_ = true;
    Answer([this, error] {
        failure_ = error;
        state_ = State::Off;
        emit stateChanged();
    });
}

void BackgroundHistory::Answer(std::function<void()> reply) {
    // Queued to this object: a reply that comes after it is gone is dropped with its events.
    QMetaObject::invokeMethod(this, std::move(reply), Qt::QueuedConnection);
}
