/*
 * Keeps the controller history in one SQLite file through Qt SQL, under a connection name unique
 * to each store. Open must run first: it refuses non-regular files, decides whether the file may
 * be written, opens the connection with a busy timeout and runs a quick integrity check. It then
 * either accepts a read-only file of the current schema, or switches on write-ahead logging and
 * migrates. Each write method runs inside a Transaction that begins with BEGIN IMMEDIATE and rolls
 * back on any early return; Touch and LastSnapshot run inside those transactions. Errors carry the
 * file path and are classed as damage when SQLite's result code says so.
 */
#include "history/history_store.h"

#include "files/file_kind.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QVariant>

#include <atomic>

namespace {

const QString kFileName = QStringLiteral("controller-history.sqlite");
// The window's data folder, named for it; velto-cli reads the same history.
const QString kFolder = QStringLiteral("Velto Configurator");

// Step n brings a database from schema version n to n + 1.
const char* const kMigrations[] = {
    // 1: controllers, their snapshots with one word per row, and the journal.
    "CREATE TABLE controllers ("
    " id INTEGER PRIMARY KEY,"
    " serial TEXT NOT NULL,"
    " demo INTEGER NOT NULL,"
    " last_connection INTEGER NOT NULL,"
    " UNIQUE (serial, demo));"
    "CREATE TABLE snapshots ("
    " id INTEGER PRIMARY KEY,"
    " controller INTEGER NOT NULL REFERENCES controllers (id),"
    " time INTEGER NOT NULL,"
    " firmware TEXT NOT NULL,"
    " port TEXT NOT NULL);"
    "CREATE INDEX snapshots_by_controller ON snapshots (controller, id);"
    "CREATE TABLE snapshot_words ("
    " snapshot INTEGER NOT NULL REFERENCES snapshots (id),"
    " row INTEGER NOT NULL,"
    " word INTEGER NOT NULL,"
    " PRIMARY KEY (snapshot, row)) WITHOUT ROWID;"
    "CREATE TABLE journal ("
    " id INTEGER PRIMARY KEY,"
    " controller INTEGER NOT NULL REFERENCES controllers (id),"
    " time INTEGER NOT NULL,"
    " row INTEGER NOT NULL,"
    " old_word INTEGER,"
    " new_word INTEGER NOT NULL,"
    " source TEXT NOT NULL,"
    " file TEXT NOT NULL,"
    " outcome TEXT NOT NULL);"
    "CREATE INDEX journal_by_controller ON journal (controller, time);",
};
// There is one migration string per schema step, so raising kSchemaVersion without adding a step,
// or adding a step without raising it, fails to compile.
static_assert(std::size(kMigrations) == HistoryStore::kSchemaVersion);

// Prefers the driver's own message and falls back to Qt's text when the driver gave none.
QString ReasonOf(const QSqlError& error) {
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// SQLite's result codes for a damaged file and for a file that is no database at all.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

bool IsDamage(const QSqlError& error) {
    bool number = false;
    // The low byte of an extended result code is its primary code: 267 & 0xFF gives 11, a damaged
    // file. A code that is not a number leaves number false, so it never counts as damage.
    const int code = error.nativeErrorCode().toInt(&number) & 0xFF;
    return number && (code == kSqliteCorrupt || code == kSqliteNotADatabase);
}

// Why a file that exists cannot be written by this program; nothing when it can. Asked of the
// file itself: its mode alone does not tell what this process may do.
std::optional<QString> NotWritable(const QString& path) {
    QFile file(path);
    // A file that does not exist yet is created by Open, so it counts as writable.
    if (!file.exists()) {
        return std::nullopt;
    }
    // Opening for ReadWrite does not truncate, so the history in the file is left as it is.
    if (!file.open(QIODevice::ReadWrite)) {
        return file.errorString();
    }
    // Write-ahead logging keeps two files beside the database: in a folder where they cannot
    // be made, a database that may be written cannot be opened at all, only read.
    QTemporaryFile probe(QFileInfo(path).absolutePath() + QStringLiteral("/.velto-probe-XXXXXX"));
    // The probe is a real file made in the database's folder; QTemporaryFile removes it again when
    // it goes out of scope.
    if (!probe.open()) {
        return QStringLiteral("the folder cannot be written (") + probe.errorString() +
               QLatin1Char(')');
    }
    return std::nullopt;
}

// The write-ahead files that belong to a database.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

// A null QString would be bound as NULL; the store keeps no NULL texts.
QString Text(const QString& text) {
    // An empty string is bound instead, which the NOT NULL text columns accept.
    return text.isNull() ? QLatin1String("") : text;
}

QDateTime TimeOf(const QVariant& ms) {
    // Times are stored as milliseconds since the epoch and read back as UTC.
    return QDateTime::fromMSecsSinceEpoch(ms.toLongLong(), Qt::UTC);
}

}  // namespace

// BEGIN IMMEDIATE takes the write lock at once: a transaction that reads and then writes
// cannot find another program's write in its way half-way through.
class HistoryStore::Transaction {
public:
    // When BEGIN fails, error_ holds why and the caller must stop; the destructor then issues no
    // ROLLBACK.
    explicit Transaction(const QSqlDatabase& db) : db_(db) {
        QSqlQuery begin(db_);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            error_ = ReasonOf(begin.lastError());
        }
    }
    // Any return before Commit, including every early error return in the write methods, rolls the
    // transaction back here.
    ~Transaction() {
        if (error_.isEmpty() && !committed_) {
            QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Why the transaction could not begin; empty when it did.
    const QString& BeginError() const { return error_; }

    // On failure committed_ stays false, so the destructor still rolls back.
    std::optional<QString> Commit() {
        QSqlQuery commit(db_);
        if (!commit.exec(QStringLiteral("COMMIT"))) {
            return ReasonOf(commit.lastError());
        }
        committed_ = true;
        return std::nullopt;
    }

private:
    QSqlDatabase db_;
    QString error_;
    bool committed_ = false;
};

// Qt's generic data location plus kFolder and kFileName; velto-cli builds the same path and so
// reads the same file.
QString HistoryStore::DefaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(kFolder + QLatin1Char('/') + kFileName);
}

HistoryStore::HistoryStore(QString path, Options options)
    : path_(std::move(path)), options_(options) {
    // Qt names connections process-wide. The counter gives each store a name of its own, counting
    // from 1, and is atomic because stores may be made on different threads.
    static std::atomic<int> stores{0};
    connection_ = QStringLiteral("velto-history-%1").arg(++stores);
}

HistoryStore::~HistoryStore() {
    // Open may have failed before addDatabase, in which case there is no connection to remove. The
    // connection is fetched without opening it, then closed and removed.
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

std::optional<HistoryError> HistoryStore::Open() {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        return Error(QCoreApplication::translate("History", "Qt's SQLite driver is not installed"));
    }
    // SQLite follows a link and keeps its journal beside what the link points at (a link to
    // /dev/null would make /dev/null-journal): only a regular file of the folder is opened.
    if (const std::optional<QString> refused = NotARegularFile(KindOf(path_, Links::Stay))) {
        return Error(*refused);
    }
    const QFileInfo file(path_);
    // mkpath also succeeds when the folder exists already.
    if (!QDir().mkpath(file.absolutePath())) {
        return Error(QCoreApplication::translate("History", "the folder cannot be made"));
    }
    // Cleared first, so each Open judges the file afresh.
    readOnly_.reset();
    // A file that cannot be written still opens, for reading only; readOnly_ keeps why, for
    // ReadOnly() to report.
    if (const std::optional<QString> why = NotWritable(path_)) {
        readOnly_ = Error(*why, HistoryError::Kind::ReadOnly);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path_);
    // With the default Options this gives QSQLITE_BUSY_TIMEOUT=5000; a read-only open appends
    // ;QSQLITE_OPEN_READONLY.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options_.busyTimeout.count());
    if (readOnly_) {
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    }
    db.setConnectOptions(options);
    if (!db.open()) {
        return QueryError(db.lastError());
    }
    QSqlQuery query(db);
    // A file that is no database, or a damaged one, shows here rather than at the first write.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next()) {
        return QueryError(query.lastError());
    }
    // Any answer other than the single text "ok" is a report of problems, one per line.
    if (const QString check = query.value(0).toString(); check != QLatin1String("ok")) {
        // The check lists every damaged page; the first finding says enough.
        const QStringList findings = check.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // findings.value(1, check) takes the report's second line, or the whole report when it has
        // fewer than two lines.
        return Error(QCoreApplication::translate("History", "the database is damaged (") +
                         findings.value(1, check) + QLatin1Char(')'),
                     HistoryError::Kind::Damaged);
    }
    if (readOnly_) {
        // Nothing can be migrated: only a file of this program's schema can be read.
        const StoreResult<int> version = SchemaVersion();
        if (!version.ok()) {
            return version.error;
        }
        // Older and newer schemas alike are refused, since no migration can run on a file opened
        // for reading. The message gives the read-only reason and then the file's version.
        if (*version.value != kSchemaVersion) {
            return Error(QCoreApplication::translate(
                             "History", "%1, and its schema %2 cannot be brought up to date")
                             .arg(readOnly_->reason)
                             .arg(*version.value));
        }
        return std::nullopt;
    }
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !query.next()) {
        return QueryError(query.lastError());
    }
    if (query.value(0).toString() != QLatin1String("wal")) {
        return Error(
            QCoreApplication::translate("History", "write-ahead logging cannot be switched on"));
    }
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    return Migrate();
}

HistoryError HistoryStore::QueryError(const QSqlError& error) const {
    // Damage is told apart by SQLite's result code, so a caller can move the file aside and start
    // a new one.
    return Error(ReasonOf(error),
                 IsDamage(error) ? HistoryError::Kind::Damaged : HistoryError::Kind::Other);
}

StoreResult<QString> HistoryStore::MoveAside(const QString& path, const QDate& date) {
    // Names are tried as stem, then stem-2, stem-3 and so on until one is free. A second damaged
    // file on the same date therefore gets -2.
    const QString stem = path + QStringLiteral(".damaged-") + date.toString(Qt::ISODate);
    QString aside = stem;
    for (int n = 2; QFile::exists(aside); ++n) {
        aside = stem + QStringLiteral("-%1").arg(n);
    }
    QFile file(path);
    if (!file.rename(aside)) {
        return {std::nullopt, {path, file.errorString(), HistoryError::Kind::Other}};
    }
    // The log goes with its database: left behind, it would meet the new file of that name.
    for (const char* suffix : kCompanions) {
        const QString companion = path + QLatin1String(suffix);
        // A companion that cannot be renamed is removed, so no old log stays under the database's
        // name. A failed removal is not reported.
        if (QFile::exists(companion) && !QFile::rename(companion, aside + QLatin1String(suffix))) {
            QFile::remove(companion);
        }
    }
    // On success the error stays default-built; ok() looks only at the value.
    return {aside, {}};
}

StoreResult<int> HistoryStore::SchemaVersion() {
    // false: the connection Open made is used as it stands, never opened here.
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        return {std::nullopt, QueryError(query.lastError())};
    }
    // user_version is 0 in a file SQLite has just created, so a new file runs every migration.
    return {query.value(0).toInt(), {}};
}

std::optional<HistoryError> HistoryStore::Migrate() {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // The version is read again inside the write lock: another program may have migrated
    // the file meanwhile.
    Transaction transaction(db);
    // A write lock held by another program makes BEGIN IMMEDIATE wait up to the busy timeout
    // before it fails.
    if (!transaction.BeginError().isEmpty()) {
        return Error(transaction.BeginError());
    }
    const StoreResult<int> version = SchemaVersion();
    if (!version.ok()) {
        return version.error;
    }
    // A newer schema may hold tables or columns this program does not know, so the file is left
    // untouched.
    if (*version.value > kSchemaVersion) {
        return Error(QCoreApplication::translate(
                         "History", "written by a newer version of the program (schema %1)")
                         .arg(*version.value));
    }
    QSqlQuery query(db);
    // Step n runs kMigrations[n], so a file at version 0 runs the first entry and ends at 1. All
    // steps run in this one transaction, so a failure part-way leaves the file at its old version.
    for (int step = *version.value; step < kSchemaVersion; ++step) {
        for (const QString& statement :
             QString::fromLatin1(kMigrations[step]).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            if (!query.exec(statement)) {
                return QueryError(query.lastError());
            }
        }
    }
    // Written even when nothing was migrated: a file that cannot be written shows at once.
    if (!query.exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchemaVersion))) {
        return QueryError(query.lastError());
    }
    if (const std::optional<QString> failed = transaction.Commit()) {
        return Error(*failed);
    }
    return std::nullopt;
}

StoreResult<qint64> HistoryStore::Touch(const ControllerId& controller, const QDateTime& time) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // The upsert keeps one row per serial and demo flag, and max keeps the last connection from
    // moving back: a stored 2000 with a time of 1000 stays 2000.
    query.prepare(
        QStringLiteral("INSERT INTO controllers (serial, demo, last_connection) VALUES (?, ?, ?)"
                       " ON CONFLICT (serial, demo) DO UPDATE"
                       " SET last_connection = max(last_connection, excluded.last_connection)"));
    query.addBindValue(Text(controller.serial));
    query.addBindValue(controller.demo ? 1 : 0);
    query.addBindValue(time.toMSecsSinceEpoch());
    if (!query.exec()) {
        return {std::nullopt, QueryError(query.lastError())};
    }
    // When the row existed, the upsert updated it and inserted nothing, so lastInsertId cannot be
    // used and the id is looked up instead.
    query.prepare(QStringLiteral("SELECT id FROM controllers WHERE serial = ? AND demo = ?"));
    query.addBindValue(controller.serial);
    query.addBindValue(controller.demo ? 1 : 0);
    if (!query.exec() || !query.next()) {
        return {std::nullopt, QueryError(query.lastError())};
    }
    return {query.value(0).toLongLong(), {}};
}

StoreResult<std::optional<Snapshot>> HistoryStore::LastSnapshot(qint64 controllerRow) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // Only the newest snapshot by id is taken, and only its id, firmware and words are filled in:
    // what SettingsDiffer compares.
    query.prepare(QStringLiteral(
        "SELECT id, firmware FROM snapshots WHERE controller = ? ORDER BY id DESC LIMIT 1"));
    query.addBindValue(controllerRow);
    if (!query.exec()) {
        return {std::nullopt, QueryError(query.lastError())};
    }
    if (!query.next()) {
        return {std::optional<Snapshot>(), {}};
    }
    Snapshot last;
    last.id = query.value(0).toLongLong();
    last.firmware = query.value(1).toString();
    query.prepare(QStringLiteral("SELECT row, word FROM snapshot_words WHERE snapshot = ?"));
    query.addBindValue(last.id);
    if (!query.exec()) {
        return {std::nullopt, QueryError(query.lastError())};
    }
    while (query.next()) {
        const int row = query.value(0).toInt();
        // Rows outside the table's range are skipped, and rows the file lacks stay 0.
        if (row >= 0 && row < kParamCount) {
            last.words[row] = static_cast<quint16>(query.value(1).toUInt());
        }
    }
    return {std::optional<Snapshot>(last), {}};
}

StoreResult<bool> HistoryStore::RecordSnapshot(const Snapshot& snapshot) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    Transaction transaction(db);
    if (!transaction.BeginError().isEmpty()) {
        return {std::nullopt, Error(transaction.BeginError())};
    }
    // Touch runs first, so the last connection moves even when the snapshot turns out to hold the
    // same settings.
    const StoreResult<qint64> controller = Touch(snapshot.controller, snapshot.time);
    if (!controller.ok()) {
        return {std::nullopt, controller.error};
    }
    const StoreResult<std::optional<Snapshot>> last = LastSnapshot(*controller.value);
    if (!last.ok()) {
        return {std::nullopt, last.error};
    }
    // A controller with no snapshot yet always has its first one stored.
    const bool store = !*last.value || SettingsDiffer(**last.value, snapshot);
    if (store) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral(
            "INSERT INTO snapshots (controller, time, firmware, port) VALUES (?, ?, ?, ?)"));
        query.addBindValue(*controller.value);
        query.addBindValue(snapshot.time.toMSecsSinceEpoch());
        query.addBindValue(Text(snapshot.firmware));
        query.addBindValue(Text(snapshot.port));
        if (!query.exec()) {
            return {std::nullopt, QueryError(query.lastError())};
        }
        const qint64 id = query.lastInsertId().toLongLong();
        query.prepare(
            QStringLiteral("INSERT INTO snapshot_words (snapshot, row, word) VALUES (?, ?, ?)"));
        // Row 0, the version, has no word, so each stored snapshot gets kParamCount - 1 word rows.
        for (int row = 1; row < kParamCount; ++row) {
            query.addBindValue(id);
            query.addBindValue(row);
            query.addBindValue(snapshot.words[row]);
            if (!query.exec()) {
                return {std::nullopt, QueryError(query.lastError())};
            }
        }
    }
    if (const std::optional<QString> failed = transaction.Commit()) {
        return {std::nullopt, Error(*failed)};
    }
    // true when a new snapshot was stored, false when it matched the last one.
    return {store, {}};
}

StoreResult<qint64> HistoryStore::RecordJournal(const JournalEntry& entry) {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    Transaction transaction(db);
    if (!transaction.BeginError().isEmpty()) {
        return {std::nullopt, Error(transaction.BeginError())};
    }
    StoreResult<qint64> controller = Touch(entry.controller, entry.time);
    if (!controller.ok()) {
        return controller;
    }
    QSqlQuery query(db);
    query.prepare(
        QStringLiteral("INSERT INTO journal (controller, time, row, old_word, new_word, source,"
                       " file, outcome) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    query.addBindValue(*controller.value);
    query.addBindValue(entry.time.toMSecsSinceEpoch());
    query.addBindValue(entry.row);
    // A row never read is stored as NULL, which Records turns back into an empty oldWord.
    query.addBindValue(entry.oldWord ? QVariant(*entry.oldWord) : QVariant());
    query.addBindValue(entry.newWord);
    // Source and outcome are stored as their untranslated texts, not as the enums' numbers.
    query.addBindValue(SourceText(entry.source));
    query.addBindValue(Text(entry.file));
    query.addBindValue(OutcomeText(entry.outcome));
    if (!query.exec()) {
        return {std::nullopt, QueryError(query.lastError())};
    }
    // Taken before the commit, while the query still holds the insert.
    const qint64 id = query.lastInsertId().toLongLong();
    if (const std::optional<QString> failed = transaction.Commit()) {
        return {std::nullopt, Error(*failed)};
    }
    return {id, {}};
}

StoreResult<std::vector<KnownController>> HistoryStore::Controllers() {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // When two controllers share a last connection time, the one inserted later comes first.
    if (!query.exec(QStringLiteral("SELECT serial, demo, last_connection FROM controllers"
                                   " ORDER BY last_connection DESC, id DESC"))) {
        return {std::nullopt, QueryError(query.lastError())};
    }
    std::vector<KnownController> controllers;
    while (query.next()) {
        controllers.push_back(
            {{query.value(0).toString(), query.value(1).toInt() != 0}, TimeOf(query.value(2))});
    }
    return {std::move(controllers), {}};
}

StoreResult<ControllerRecords> HistoryStore::Records(const ControllerId& controller) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    ControllerRecords records;
    // One result row per stored word. The LEFT JOIN keeps a snapshot with no words as a single row
    // whose row column is NULL.
    query.prepare(
        QStringLiteral("SELECT s.id, s.time, s.firmware, s.port, w.row, w.word FROM snapshots s"
                       " JOIN controllers c ON c.id = s.controller"
                       " LEFT JOIN snapshot_words w ON w.snapshot = s.id"
                       " WHERE c.serial = ? AND c.demo = ? ORDER BY s.time DESC, s.id DESC"));
    query.addBindValue(controller.serial);
    query.addBindValue(controller.demo ? 1 : 0);
    if (!query.exec()) {
        return {std::nullopt, QueryError(query.lastError())};
    }
    while (query.next()) {
        const qint64 id = query.value(0).toLongLong();
        // The ordering keeps one snapshot's rows together, so a new id starts a new snapshot: ids
        // 7, 7, 7, 5, 5 give two snapshots.
        if (records.snapshots.empty() || records.snapshots.back().id != id) {
            records.snapshots.push_back({id,
                                         controller,
                                         query.value(2).toString(),
                                         query.value(3).toString(),
                                         TimeOf(query.value(1)),
                                         {}});
        }
        const int row = query.value(4).toInt();
        // A NULL row reads as 0 and is skipped, as are row 0 and any row out of range.
        if (row > 0 && row < kParamCount) {
            records.snapshots.back().words[row] = static_cast<quint16>(query.value(5).toUInt());
        }
    }
    query.prepare(QStringLiteral(
        "SELECT j.id, j.time, j.row, j.old_word, j.new_word, j.source, j.file, j.outcome"
        " FROM journal j JOIN controllers c ON c.id = j.controller"
        " WHERE c.serial = ? AND c.demo = ? ORDER BY j.time DESC, j.id DESC"));
    query.addBindValue(controller.serial);
    query.addBindValue(controller.demo ? 1 : 0);
    if (!query.exec()) {
        return {std::nullopt, QueryError(query.lastError())};
    }
    while (query.next()) {
        JournalEntry entry;
        entry.id = query.value(0).toLongLong();
        entry.controller = controller;
        entry.time = TimeOf(query.value(1));
        entry.row = query.value(2).toInt();
        // A NULL old_word leaves oldWord empty, as it was when the entry was recorded.
        if (!query.value(3).isNull()) {
            entry.oldWord = static_cast<quint16>(query.value(3).toUInt());
        }
        entry.newWord = static_cast<quint16>(query.value(4).toUInt());
        // Texts found in neither table fall back to None and Confirmed.
        entry.source = SourceOfText(query.value(5).toString());
        entry.file = query.value(6).toString();
        entry.outcome = OutcomeOfText(query.value(7).toString());
        records.journal.push_back(entry);
    }
    // A controller the file does not know gives two empty lists, not an error.
    return {std::move(records), {}};
}
