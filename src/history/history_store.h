#pragma once

#include "history/history_records.h"

#include <QDate>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

// Why the history cannot be kept: the database file and what went wrong with it.
struct HistoryError {
    // A damaged file is moved aside and a new one started; a read-only one can still be read.
    enum class Kind { Other, ReadOnly, Damaged };

    QString file;
    QString reason;
    Kind kind = Kind::Other;
};

class QSqlError;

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

    // Opens or creates the database, checks it and brings its schema up to date. A file this
    // program may not write is opened for reading only, and only when its schema is current.
    std::optional<HistoryError> Open();
    // Why the database was opened for reading only; nothing when it may be written.
    const std::optional<HistoryError>& ReadOnly() const { return readOnly_; }

    // Moves a damaged database, closed, out of the way with its write-ahead files: its name
    // plus ".damaged-" and the date, numbered when that name is taken. The value is the name
    // it has now.
    static StoreResult<QString> MoveAside(const QString& path, const QDate& date);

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

    HistoryError Error(const QString& reason,
                       HistoryError::Kind kind = HistoryError::Kind::Other) const {
        return {path_, reason, kind};
    }
    // A query failed: the file is damaged, or something else went wrong.
    HistoryError QueryError(const QSqlError& error) const;
    std::optional<HistoryError> Migrate();
    // The controller's row id, made when the controller is new; its last connection moves to
    // time when that is later.
    StoreResult<qint64> Touch(const ControllerId& controller, const QDateTime& time);
    StoreResult<std::optional<Snapshot>> LastSnapshot(qint64 controllerRow);

    QString path_;
    Options options_;
    QString connection_;
    std::optional<HistoryError> readOnly_;
};
