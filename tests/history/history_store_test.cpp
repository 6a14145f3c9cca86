/*
 * Exercises the history store against real SQLite files in a fresh temporary folder per test.
 * Snapshots are kept only when the settings differ, and journal entries come back newest first
 * with every field. An empty file is migrated while a newer schema is refused, and read-only,
 * damaged, locked and linked files are reported with the file name. A damaged file is moved aside
 * together with its log files. Open returns an optional error, so ASSERT_FALSE on it means the
 * store opened; other calls return a StoreResult whose ok(), value and error are checked.
 */
#include "history/history_store.h"
#include "support/read_only_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const ControllerId kController{QStringLiteral("12345"), false};
// A fixed UTC instant keeps snapshot and journal times exact when they come back from the file;
// each helper adds whole minutes to it.
const QDateTime kMonday = QDateTime(QDate(2024, 3, 4), QTime(8, 0), Qt::UTC);

// Every row from 1 up holds 100 plus its row number, so row 4 holds 104, and row 0 keeps its
// default; firmware and port are fixed, so two calls for the same controller differ only in time.
Snapshot Backup(const ControllerId& controller, qint64 minutes) {
    Snapshot snapshot;
    snapshot.controller = controller;
    snapshot.firmware = QStringLiteral("07364-118");
    snapshot.port = QStringLiteral("ttyUSB0");
    snapshot.time = kMonday.addSecs(minutes * 60);
    for (int row = 1; row < kParamCount; ++row) {
        snapshot.words[row] = static_cast<quint16>(100 + row);
    }
    return snapshot;
}

// Only the row, time, source and outcome vary; every entry goes from old word 100 to new word 200.
JournalEntry Change(int row, ChangeSource source, ChangeOutcome outcome, qint64 minutes) {
    JournalEntry entry;
    entry.controller = kController;
    entry.time = kMonday.addSecs(minutes * 60);
    entry.row = row;
    entry.oldWord = 100;
    entry.newWord = 200;
    entry.source = source;
    entry.outcome = outcome;
    return entry;
}

class Store : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    // dir_ is declared first, so it exists when this path is built; the history subfolder inside
    // it is never created before the tests that open a store straight away.
    QString path_ = dir_.filePath(QStringLiteral("history/controller-history.sqlite"));
};

}  // namespace

TEST_F(Store, ASnapshotIsStoredOnlyWhenTheSettingsDiffer) {
    HistoryStore store(path_);
    ASSERT_FALSE(store.Open());
    const Snapshot first = Backup(kController, 0);

    struct Case {
        const char* what;
        std::function<void(Snapshot&)> change;
        bool stored;
    };
    // The lambdas act on one snapshot in turn, so each change stays for the later cases: once the
    // fourth case sets row 4 to 512, every later snapshot carries it.
    const Case cases[] = {
        {"the first of the controller", [](Snapshot&) {}, true},
        {"the same again", [](Snapshot&) {}, false},
        {"live values and error counter moved",
         [](Snapshot& s) {
             // Live readings, the error counter and the port are not settings, so this snapshot
             // still matches the first and is not stored.
             s.words[kRowSetDistance] = 1;
             s.words[kRowSetVoltage] = 2;
             s.words[kRowErrorCount] = 3;
             s.port = QStringLiteral("ttyUSB1");
         },
         false},
        {"a setting changed", [](Snapshot& s) { s.words[4] = 512; }, true},
        {"the bitmap rows changed", [](Snapshot& s) { s.words[kRowOptions] = 9; }, true},
        {"new firmware", [](Snapshot& s) { s.firmware = QStringLiteral("07364-119"); }, true},
        {"the same settings on the demo controller", [](Snapshot& s) { s.controller.demo = true; },
         true},
        {"the same settings on another serial number",
         [](Snapshot& s) { s.controller.serial = QStringLiteral("777"); }, true},
    };
    Snapshot snapshot = first;
    // The empty port name must come back as an empty string.
    snapshot.port = QString();  // a port without a name
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        // Resetting the controller each pass keeps the demo flag of the seventh case out of the
        // eighth; the time moves on one minute per case, from minute 0 to minute 7.
        snapshot.controller = kController;
        snapshot.time = kMonday.addSecs(60L * i);
        cases[i].change(snapshot);
        const StoreResult<bool> stored = store.RecordSnapshot(snapshot);
        ASSERT_TRUE(stored.ok()) << cases[i].what << ": " << stored.error.reason.toStdString();
        EXPECT_EQ(*stored.value, cases[i].stored) << cases[i].what;
    }

    const ControllerRecords records = *store.Records(kController).value;
    // Four of the eight snapshots are kept for this controller: the first, the row 4 change, the
    // bitmap change and the new firmware; the demo and serial 777 cases belong to other
    // controllers.
    ASSERT_EQ(records.snapshots.size(), 4U);
    // Records lists the newest first, so the front is the firmware case at minute 5 and the back
    // is the first snapshot at minute 0.
    EXPECT_EQ(records.snapshots.front().firmware, "07364-119");
    EXPECT_EQ(records.snapshots.front().words[kRowOptions], 9);
    EXPECT_EQ(records.snapshots.back().words, first.words);
    EXPECT_EQ(records.snapshots.back().port, "");
    EXPECT_EQ(records.snapshots.back().time, first.time);

    // The controller's last connection follows every snapshot, stored or not; the one
    // connected last comes first.
    const std::vector<KnownController> known = *store.Controllers().value;
    // Three controllers are known: this one, its demo twin and serial 777, which connected last at
    // minute 7.
    ASSERT_EQ(known.size(), 3U);
    EXPECT_EQ(known[0].id, (ControllerId{QStringLiteral("777"), false}));
    const auto real = std::find_if(known.begin(), known.end(),
                                   [](const KnownController& k) { return k.id == kController; });
    // Minute 5 is the last case sent with this controller's id, the firmware change.
    EXPECT_EQ(real->lastConnection, kMonday.addSecs(60L * 5));
}

// A backup matches only a connected controller with the same serial number and demo flag, and two
// unknown serial numbers never match each other.
TEST(Controllers, ABackupIsOfTheConnectedControllerOnlyWhenBothSerialNumbersAreKnown) {
    const ControllerId real{QStringLiteral("4711"), false};
    const ControllerId unknown{kUnknownSerial, false};
    struct Case {
        ControllerId backup;
        std::optional<ControllerId> connected;
        bool same;
    };
    const Case cases[] = {
        {real, real, true},
        {real, ControllerId{QStringLiteral("4712"), false}, false},
        {real, ControllerId{QStringLiteral("4711"), true}, false},  // the demo
        {real, std::nullopt, false},                                // nothing connected
        {unknown, unknown, false},  // two controllers without serial numbers
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameController(c.backup, c.connected), c.same)
            << c.backup.serial.toStdString() << " " << c.backup.demo;
    }
}

TEST_F(Store, TheJournalKeepsEveryEntryWithItsSourceAndOutcome) {
    HistoryStore store(path_);
    ASSERT_FALSE(store.Open());
    std::vector<JournalEntry> entries{
        Change(4, ChangeSource::Typed, ChangeOutcome::Confirmed, 1),
        Change(kRowOptions, ChangeSource::CheckBox, ChangeOutcome::Confirmed, 2),
        Change(5, ChangeSource::File, ChangeOutcome::Confirmed, 3),
        Change(6, ChangeSource::Compare, ChangeOutcome::Confirmed, 4),
        Change(kRowInverts, ChangeSource::None, ChangeOutcome::Confirmed, 5),
        Change(7, ChangeSource::Typed, ChangeOutcome::Refused, 6),
        Change(8, ChangeSource::Compare, ChangeOutcome::Dropped, 7),
    };
    // A non-ASCII file name must survive the round trip unchanged.
    entries[2].file = QStringLiteral("/home/tech/Schweißen ä.txt");
    // An empty old word must come back empty, not as zero.
    entries[6].oldWord.reset();
    for (const JournalEntry& entry : entries) {
        ASSERT_TRUE(store.RecordJournal(entry).ok());
    }

    const std::vector<JournalEntry> journal = store.Records(kController).value->journal;
    ASSERT_EQ(journal.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entries were made at minutes 1 to 7, so the journal read back is this list reversed.
        const JournalEntry& want = entries[entries.size() - 1 - i];  // newest first
        const JournalEntry& got = journal[i];
        EXPECT_EQ(got.row, want.row);
        EXPECT_EQ(got.time, want.time);
        EXPECT_EQ(got.oldWord, want.oldWord);
        EXPECT_EQ(got.newWord, want.newWord);
        EXPECT_EQ(got.source, want.source) << SourceText(want.source).toStdString();
        EXPECT_EQ(got.file, want.file);
        EXPECT_EQ(got.outcome, want.outcome);
    }
    // The demo controller shares the serial number yet has no entries: the journal is kept per
    // full controller id.
    EXPECT_TRUE(store.Records({QStringLiteral("12345"), true}).value->journal.empty());
}

TEST_F(Store, AnEmptyFileIsMigratedAndANewerSchemaRefused) {
    // A zero-byte file at the store's path must be given the schema by Open rather than be
    // reported as damaged.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QFile empty(path_);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    {
        HistoryStore store(path_);
        ASSERT_FALSE(store.Open());
        EXPECT_EQ(*store.SchemaVersion().value, HistoryStore::kSchemaVersion);
        ASSERT_TRUE(store.RecordSnapshot(Backup(kController, 0)).ok());
        ASSERT_TRUE(
            store.RecordJournal(Change(4, ChangeSource::Typed, ChangeOutcome::Confirmed, 1)).ok());
    }
    {
        // Opened again, nothing is migrated twice and nothing is lost.
        HistoryStore store(path_);
        ASSERT_FALSE(store.Open());
        const ControllerRecords records = *store.Records(kController).value;
        EXPECT_EQ(records.snapshots.size(), 1U);
        EXPECT_EQ(records.journal.size(), 1U);
    }
    {
        // A connection under its own name, beside the store's, sets SQLite's user_version beyond
        // the one the store writes, as a later program would.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "raw");
        raw.setDatabaseName(path_);
        ASSERT_TRUE(raw.open());
        QSqlQuery(raw).exec(QStringLiteral("PRAGMA user_version=99"));
        raw.close();
    }
    // The connection is removed only after the block has destroyed its handle, so no handle to it
    // is still alive.
    QSqlDatabase::removeDatabase("raw");
    HistoryStore newer(path_);
    const std::optional<HistoryError> error = newer.Open();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->file, path_);
    EXPECT_TRUE(error->reason.contains("newer")) << error->reason.toStdString();
}

TEST_F(Store, AReadOnlyFileOrFolderIsOpenedForReadingWithTheReason) {
    {
        HistoryStore store(path_);
        ASSERT_FALSE(store.Open());
        EXPECT_FALSE(store.ReadOnly());
        ASSERT_TRUE(store.RecordSnapshot(Backup(kController, 0)).ok());
    }
    // In a folder that cannot be written, write-ahead logging cannot make its files: a file
    // that may be written is still only read.
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "folder" : "file");
        // Either the file itself or its folder is made read-only for this pass.
        const ReadOnlyFile readOnly =
            folder ? ReadOnlyFile::Folder(QFileInfo(path_).path()) : ReadOnlyFile(path_);
        HistoryStore store(path_);
        ASSERT_FALSE(store.Open());
        // Open still succeeds; ReadOnly then holds an error naming the file and the reason, reads
        // still work and writes are refused.
        ASSERT_TRUE(store.ReadOnly());
        EXPECT_EQ(store.ReadOnly()->file, path_);
        EXPECT_EQ(store.ReadOnly()->kind, HistoryError::Kind::ReadOnly);
        EXPECT_FALSE(store.ReadOnly()->reason.isEmpty());
        EXPECT_EQ(store.Records(kController).value->snapshots.size(), 1U);
        EXPECT_FALSE(
            store.RecordJournal(Change(4, ChangeSource::Typed, ChangeOutcome::Confirmed, 1)).ok());
    }
}

TEST_F(Store, ACorruptFileIsReportedWithItsName) {
    // A good database whose pages after the header are overwritten, and a file that never
    // was a database.
    {
        HistoryStore store(path_);
        ASSERT_FALSE(store.Open());
        // Two hundred entries make the file long enough to reach the pages overwritten below.
        for (int i = 0; i < 200; ++i) {
            ASSERT_TRUE(
                store.RecordJournal(Change(4, ChangeSource::Typed, ChangeOutcome::Confirmed, i))
                    .ok());
        }
    }
    const QString garbage = dir_.filePath(QStringLiteral("garbage.sqlite"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 8192 bytes of 'x' carry no SQLite header at all.
    file.write(QByteArray(8192, 'x'));
    file.close();
    QFile damaged(path_);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    // The first 4096 bytes plus 100 more stay intact, so the header still reads; the next three
    // 4096-byte spans are filled with one repeated byte.
    damaged.seek(4096 + 100);
    damaged.write(QByteArray(3 * 4096, '\xA5'));
    damaged.close();

    // The reasons are prefixes, since the damaged file's message goes on with details; both cases
    // are of kind Damaged.
    const std::pair<QString, const char*> cases[] = {{path_, "the database is damaged (Page"},
                                                     {garbage, "file is not a database"}};
    for (const auto& [path, reason] : cases) {
        HistoryStore store(path);
        const std::optional<HistoryError> error = store.Open();
        ASSERT_TRUE(error) << path.toStdString();
        EXPECT_EQ(error->file, path);
        EXPECT_EQ(error->kind, HistoryError::Kind::Damaged);
        EXPECT_TRUE(error->reason.startsWith(reason)) << error->reason.toStdString();
    }
}

TEST_F(Store, ADamagedFileIsMovedAsideWithItsLogAndTheDate) {
    // The day is passed in, so the name aside is known in advance: the path, then .damaged-, then
    // the date as year-month-day.
    const QDate day(2026, 12, 14);
    const QString aside = path_ + QStringLiteral(".damaged-2026-12-14");
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // Each file holds its own name, so a moved copy shows which file it came from.
    for (const QString& name : {path_, path_ + "-wal", path_ + "-shm"}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }
    // The main file and its -wal and -shm companions all move to the new name, each keeping its
    // suffix.
    const StoreResult<QString> first = HistoryStore::MoveAside(path_, day);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(*first.value, aside);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_FALSE(QFile::exists(path_ + suffix)) << suffix;
        QFile moved(aside + suffix);
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly)) << suffix;
        EXPECT_EQ(moved.readAll(), (path_ + suffix).toUtf8());
    }
    // The same day again: the first one stays where it is.
    QFile again(path_);
    ASSERT_TRUE(again.open(QIODevice::WriteOnly));
    again.close();
    // A second move on the same day takes the -2 name and leaves the first one in place.
    EXPECT_EQ(*HistoryStore::MoveAside(path_, day).value, aside + "-2");
    EXPECT_TRUE(QFile::exists(aside));
    // With nothing left at the path, the move fails and the error names the path.
    const StoreResult<QString> gone = HistoryStore::MoveAside(path_, day);
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(gone.error.file, path_);
}

TEST_F(Store, TwoInstancesWriteTheSameFileAtOnce) {
    HistoryStore first(path_);
    // The second store waits at most 200 ms for a lock.
    HistoryStore second(path_, {std::chrono::milliseconds(200)});
    ASSERT_FALSE(first.Open());
    ASSERT_FALSE(second.Open());
    for (int i = 0; i < 10; ++i) {
        HistoryStore& store = i % 2 == 0 ? first : second;
        ASSERT_TRUE(
            store.RecordJournal(Change(4, ChangeSource::Typed, ChangeOutcome::Confirmed, i)).ok());
    }
    ASSERT_TRUE(first.RecordSnapshot(Backup(kController, 20)).ok());
    // The second store compares against the snapshot the first one wrote a minute earlier; the
    // settings are the same, so nothing is stored.
    EXPECT_FALSE(*second.RecordSnapshot(Backup(kController, 21)).value);
    EXPECT_EQ(first.Records(kController).value->journal.size(), 10U);
    // Both instances see all ten entries, whichever of them wrote each one.
    EXPECT_EQ(second.Records(kController).value->journal.size(), 10U);

    // While another program holds the write lock, a write waits its time and then fails.
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
    other.setDatabaseName(path_);
    ASSERT_TRUE(other.open());
    // BEGIN IMMEDIATE takes SQLite's write lock without writing anything and holds it until the
    // rollback below.
    ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE")));
    QElapsedTimer waited;
    waited.start();
    const StoreResult<qint64> locked =
        second.RecordJournal(Change(5, ChangeSource::Typed, ChangeOutcome::Confirmed, 30));
    EXPECT_FALSE(locked.ok());
    EXPECT_EQ(locked.error.file, path_);
    EXPECT_TRUE(locked.error.reason.contains("locked")) << locked.error.reason.toStdString();
    // The write must have waited out its 200 ms timeout; 150 leaves room for timer error.
    EXPECT_GE(waited.elapsed(), 150);
    // Reading goes on beside the lock.
    EXPECT_EQ(first.Records(kController).value->journal.size(), 10U);
    // Rolling back frees the lock; the handle is cleared before removeDatabase so no copy of the
    // connection is still in use.
    QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("other");
    // With the lock gone, the same store writes again.
    EXPECT_TRUE(
        second.RecordJournal(Change(5, ChangeSource::Typed, ChangeOutcome::Confirmed, 31)).ok());
}

// SQLite would follow a link and keep its journal beside what it points at.
TEST_F(Store, OnlyARegularFileOfItsFolderIsOpened) {
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("history")));
    // The store's path is made a link to /dev/null.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path_));
    HistoryStore store(path_);
    const std::optional<HistoryError> error = store.Open();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->reason, "it is a link, not a regular file");
    // Neither a rollback journal nor a write-ahead log may appear beside the link's target.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/null-journal")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/null-wal")));
}
