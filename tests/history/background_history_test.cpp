#include "history/background_history.h"
#include "support/read_only_files.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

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
        EXPECT_EQ(journal.size(), 11U);
        // Handed over just before the end: written before the thread stops.
        history.RecordJournal(Typed(20));
    }
    HistoryStore store(path);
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
    const ReadOnlyFile readOnly(path);
    BackgroundHistory history(path);
    QSignalSpy changes(&history, &BackgroundHistory::stateChanged);
    history.Start();
    history.RecordJournal(Typed(4));
    history.RecordJournal(Typed(5));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return history.CurrentState() == BackgroundHistory::State::Off; }));
    QTest::qWait(50);
    EXPECT_EQ(changes.count(), 1);
    ASSERT_TRUE(history.Failure());
    EXPECT_EQ(history.Failure()->file, path);
    bool answered = false;
    history.FetchControllers([&](const std::vector<KnownController>&) { answered = true; });
    QTest::qWait(50);
    EXPECT_FALSE(answered);
}

// Turned off by a file it cannot use, it is tried again when asked: off while the file still
// fails, on again with what comes after once it works (a full disk with room again).
TEST(BackgroundHistory, RetryTurnsItOnAgainOnceTheFileWorks) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    QFile garbage(path);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();
    BackgroundHistory history(path);
    QSignalSpy changes(&history, &BackgroundHistory::stateChanged);
    history.Start();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return history.CurrentState() == BackgroundHistory::State::Off; }));
    history.Retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.count() == 2; }));
    EXPECT_EQ(history.CurrentState(), BackgroundHistory::State::Off);
    history.RecordJournal(Typed(4));

    QTest::qWait(50);
    ASSERT_TRUE(QFile::remove(path));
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
