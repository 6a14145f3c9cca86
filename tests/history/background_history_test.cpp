/*
 * Checks BackgroundHistory, which hands journal entries and record requests to a worker that
 * writes an SQLite file at the given path and answers through callbacks. Its state is read with
 * CurrentState and stateChanged: On, Off after a failure, or ReadOnly, with Failure and Moved
 * describing what went wrong. Since the work runs elsewhere, each test polls with QTest::qWaitFor.
 * The first test reopens the file with HistoryStore after the history is destroyed to see what
 * reached it.
 */
#include "history/background_history.h"
#include "support/read_only_files.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every entry is for the non-demo controller 4711, so one FetchRecords call for that id sees them
// all.
JournalEntry Typed(int row) {
    JournalEntry entry;
    entry.controller = {QStringLiteral("4711"), false};
    entry.time = QDateTime::currentDateTimeUtc();
    entry.row = row;
    entry.newWord = 1;
    entry.source = ChangeSource::Typed;
    return entry;
}

}  // namespace

TEST(BackgroundHistory, RecordsHandedOverBeforeAndAfterTheStartAreAllWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    {
        BackgroundHistory history(path);
        // Handed over before Start, it is still written once the history starts.
        history.RecordJournal(Typed(4));
        history.Start();
        for (int row = 5; row < 15; ++row) {
            history.RecordJournal(Typed(row));
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return history.CurrentState() == BackgroundHistory::State::On; }));
        std::vector<JournalEntry> journal;
        history.FetchRecords({QStringLiteral("4711"), false},
                             [&](const ControllerRecords& records) { journal = records.journal; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !journal.empty(); }));
        // Eleven: row 4 from before the start plus rows 5 to 14.
        EXPECT_EQ(journal.size(), 11U);
        // Handed over just before the end: written before the thread stops.
        history.RecordJournal(Typed(20));
    }
    HistoryStore store(path);
    // Open gives a false value when the file opens; the entry for row 20 makes twelve.
    ASSERT_FALSE(store.Open());
    EXPECT_EQ(store.Records({QStringLiteral("4711"), false}).value->journal.size(), 12U);
}

TEST(BackgroundHistory, AFailureTurnsTheHistoryOffOnceAndKeepsNothingMore) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    {
        HistoryStore store(path);
        ASSERT_FALSE(store.Open());
    }
    {
        // Written by a newer program: neither damaged nor to be read by this one.
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "raw");
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        // A schema version above what this program knows makes the file unusable to it without it
        // being treated as damaged.
        QSqlQuery(raw).exec(QStringLiteral("PRAGMA user_version=99"));
        raw.close();
    }
    QSqlDatabase::removeDatabase("raw");
    BackgroundHistory history(path);
    QSignalSpy changes(&history, &BackgroundHistory::stateChanged);
    history.Start();
    history.RecordJournal(Typed(4));
    history.RecordJournal(Typed(5));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return history.CurrentState() == BackgroundHistory::State::Off; }));
    // The short wait lets any further state change arrive, so the count proves the history turned
    // off only once.
    QTest::qWait(50);
    EXPECT_EQ(changes.count(), 1);
    ASSERT_TRUE(history.Failure());
    EXPECT_EQ(history.Failure()->file, path);
    EXPECT_FALSE(history.Moved());
    bool answered = false;
    // Once off, requests get no answer at all.
    history.FetchControllers([&](const std::vector<KnownController>&) { answered = true; });
    QTest::qWait(50);
    EXPECT_FALSE(answered);
}

// Turned off by a file it cannot use, it is tried again when asked: off while the file still
// fails, on again with what comes after once it works (a full disk with room again).
TEST(BackgroundHistory, RetryTurnsItOnAgainOnceTheFileWorks) {
    QTemporaryDir dir;
    // Its folder cannot be made while a file stands in its place.
    const QString folder = dir.filePath(QStringLiteral("history"));
    const QString path = folder + QStringLiteral("/h.sqlite");
    // A plain file at the folder's path makes creating the folder fail.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    BackgroundHistory history(path);
    QSignalSpy changes(&history, &BackgroundHistory::stateChanged);
    history.Start();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return history.CurrentState() == BackgroundHistory::State::Off; }));
    history.Retry();
    // Each retry emits stateChanged, even when the state stays Off.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.count() == 2; }));
    EXPECT_EQ(history.CurrentState(), BackgroundHistory::State::Off);
    history.RecordJournal(Typed(4));

    // Lets the history, still off, deal with the row 4 entry before the folder can be made; the
    // journal at the end holds only row 5, so entries handed over while off are not kept.
    QTest::qWait(50);
    ASSERT_TRUE(QFile::remove(folder));
    history.Retry();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return history.CurrentState() == BackgroundHistory::State::On;
    })) << (history.Failure() ? history.Failure()->reason.toStdString() : "");
    EXPECT_FALSE(history.Failure());
    history.RecordJournal(Typed(5));
    std::vector<JournalEntry> journal;
    history.FetchRecords({QStringLiteral("4711"), false},
                         [&](const ControllerRecords& records) { journal = records.journal; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !journal.empty(); }));
    ASSERT_EQ(journal.size(), 1U);
    EXPECT_EQ(journal[0].row, 5);
}

TEST(BackgroundHistory, AReadOnlyFileIsReadAndNothingIsWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    {
        HistoryStore store(path);
        ASSERT_FALSE(store.Open());
        ASSERT_TRUE(store.RecordJournal(Typed(4)).ok());
    }
    const ReadOnlyFile readOnly(path);
    BackgroundHistory history(path);
    history.Start();
    // Row 5 is handed over, but the journal read back holds only row 4, written by the store
    // before.
    history.RecordJournal(Typed(5));
    std::vector<JournalEntry> journal;
    history.FetchRecords({QStringLiteral("4711"), false},
                         [&](const ControllerRecords& records) { journal = records.journal; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !journal.empty(); }));
    EXPECT_EQ(history.CurrentState(), BackgroundHistory::State::ReadOnly);
    ASSERT_TRUE(history.Failure());
    EXPECT_EQ(history.Failure()->kind, HistoryError::Kind::ReadOnly);
    ASSERT_EQ(journal.size(), 1U);
    EXPECT_EQ(journal[0].row, 4);
}

TEST(BackgroundHistory, ADamagedFileIsMovedAsideAndANewOneKeepsTheRecords) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    QFile garbage(path);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // Bytes that are not an SQLite file, kept so the moved copy can be compared byte for byte.
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();
    BackgroundHistory history(path);
    history.Start();
    history.RecordJournal(Typed(4));
    std::vector<JournalEntry> journal;
    history.FetchRecords({QStringLiteral("4711"), false},
                         [&](const ControllerRecords& records) { journal = records.journal; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !journal.empty(); }));
    EXPECT_EQ(history.CurrentState(), BackgroundHistory::State::On);
    ASSERT_TRUE(history.Moved());
    EXPECT_EQ(history.Moved()->file, path);
    // The damaged file is renamed beside the original, with the current date in ISO form after
    // ".damaged-".
    EXPECT_EQ(history.Moved()->movedTo,
              path + ".damaged-" + QDate::currentDate().toString(Qt::ISODate));
    EXPECT_TRUE(history.Moved()->reason.startsWith("file is not a database"))
        << history.Moved()->reason.toStdString();
    QFile moved(history.Moved()->movedTo);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), QByteArray(8192, 'x'));
}
