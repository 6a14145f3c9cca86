#pragma once

#include "history/history_records.h"

#include <QString>

#include <chrono>
#include <optional>
#include <vector>

// Why the history cannot be kept: the database file and what went wrong with it.
struct HistoryError {
    QString file;
    QString reason;
};

// A store operation's value, or why it failed.
template <typename T>
struct StoreResult {
    std::optional<T> value;
    HistoryError error;

    bool ok() const { return value.has_value(); }
};

// The controller history in one SQLite database: the controllers known, their snapshots and
// the journal of changes. Every write is one transaction. A store belongs to the thread that
// opens it, as its Qt SQL connection does.
class HistoryStore {
public:
    struct Options {
        // How long a write waits for another program's write to end before it fails.
        std::chrono::milliseconds busyTimeout{5000};
    };

    // The schema this program writes; older databases are migrated to it when opened.
    static constexpr int kSchemaVersion = 1;

    // The database file in the window's data folder, for the window and velto-cli alike.
    static QString DefaultPath();

    explicit HistoryStore(QString path, Options options);
    explicit HistoryStore(QString path) : HistoryStore(std::move(path), Options{}) {}
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Opens or creates the database, checks it and brings its schema up to date.
    std::optional<HistoryError> Open();

    // Stores a snapshot unless it holds the same settings as the controller's last one; either
    // way the controller's last connection becomes the snapshot's time. The value tells
    // whether the snapshot was stored.
    StoreResult<bool> RecordSnapshot(const Snapshot& snapshot);
    StoreResult<qint64> RecordJournal(const JournalEntry& entry);

    // The controllers known, the one connected last first.
    StoreResult<std::vector<KnownController>> Controllers();
    StoreResult<ControllerRecords> Records(const ControllerId& controller);

    // The schema version the file holds; for tests and migrations.
    StoreResult<int> SchemaVersion();

private:
    class Transaction;

    HistoryError Error(const QString& reason) const { return {path_, reason}; }
    std::optional<HistoryError> Migrate();
    // The controller's row id, made when the controller is new; its last connection moves to
    // time when that is later.
    StoreResult<qint64> Touch(const ControllerId& controller, const QDateTime& time);
    StoreResult<std::optional<Snapshot>> LastSnapshot(qint64 controllerRow);

    QString path_;
    Options options_;
    QString connection_;
};
