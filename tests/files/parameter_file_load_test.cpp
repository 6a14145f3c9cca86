/*
 * Checks LoadParameterFile on real paths in a temporary folder. It covers what a small text file
 * yields and which paths are refused before any read, with their messages. It also covers the
 * three line endings and the switch for rows the controller keeps. Put writes bytes into the
 * folder and returns the path. Each result is checked either for lines with an empty failure, or
 * for no lines with a failure text.
 */
#include "files/parameter_file_io.h"
#include "params/param_defs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

class LoadFromDisk : public ::testing::Test {
protected:
    LoadFromDisk() { InitParamDefs(params_); }

    // Only the open is checked, not the write. QFile closes the file when it goes out of scope,
    // before the path is used.
    QString Put(const char* name, const QByteArray& bytes) {
        const QString path = dir_.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    ParamTable params_;
    QTemporaryDir dir_;
};

TEST_F(LoadFromDisk, ASmallTextFileIsRead) {
    // A UTF-8 byte order mark before the first key still lets the key be found.
    const LoadedFile loaded = LoadParameterFile(Put("set.txt",
                                                    "\xEF\xBB\xBF"
                                                    "Current Limit: 2\r\n"),
                                                params_);
    ASSERT_TRUE(loaded.lines);
    ASSERT_EQ(loaded.lines->size(), 1U);
    EXPECT_EQ(loaded.lines->front().verdict, LineVerdict::Taken);
    EXPECT_TRUE(loaded.failure.isEmpty());

    // A file up to the limit is still a parameter file.
    const QByteArray line("Current Limit: 2\r\n");
    // Exactly kMaxParameterFileSize bytes: the line padded with blanks. One byte more is refused
    // below as larger than 64 KiB.
    const LoadedFile full = LoadParameterFile(
        Put("full.txt", line + QByteArray(kMaxParameterFileSize - line.size(), ' ')), params_);
    EXPECT_TRUE(full.lines) << full.failure.toStdString();
}

// Each is refused at once with its reason: none is opened, so a pipe nobody writes to and an
// endless device cannot hold the load up.
TEST_F(LoadFromDisk, WhatIsNoParameterFileIsRefusedAtOnceWithTheReason) {
    const QString fifo = dir_.filePath("fifo");
    // A named pipe with owner read and write; opening it for reading would wait for a writer, so
    // it must be refused by its type.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // UTF-16LE text: its byte order mark, then each ASCII byte followed by a zero byte.
    QByteArray utf16("\xFF\xFE");
    for (const char c : QByteArray("Current Limit: 2\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    // A single NUL byte counts as no text, and a CSV with no parameter key fails like an empty
    // file.
    const std::pair<QString, const char*> cases[] = {
        {dir_.filePath("missing.txt"), "no such file"},
        {dir_.path(), "it is a folder, not a regular file"},
        {fifo, "it is a pipe (FIFO), not a regular file"},
        {QStringLiteral("/dev/zero"), "it is a device, not a regular file"},
        {Put("big.txt", QByteArray(kMaxParameterFileSize + 1, ' ')),
         "not a parameter file: larger than 64 KiB"},
        {Put("utf16.txt", utf16), "not a parameter file: it is no text (UTF-16 or binary)"},
        {Put("nul.txt", QByteArray("Current Limit: 2\0\r\n", 19)),
         "not a parameter file: it is no text (UTF-16 or binary)"},
        {Put("empty.txt", ""), "not a parameter file: no line names a parameter"},
        {Put("trend.csv", "ms,set distance (mm),set voltage (V)\n0,1.5,100\n"),
         "not a parameter file: no line names a parameter"},
    };
    // The failure is the fixed prefix, the path, and the reason in parentheses.
    for (const auto& [path, reason] : cases) {
        const LoadedFile loaded = LoadParameterFile(path, params_);
        EXPECT_FALSE(loaded.lines) << path.toStdString();
        EXPECT_EQ(loaded.failure,
                  "the parameter file could not be opened: " + path + " (" + reason + ")");
    }
}

// Lines end with CR LF as saved, or with LF alone as a Linux editor or printf writes them.
TEST_F(LoadFromDisk, LinesEndWithCrLfLfOrCr) {
    // Each ending, a lone CR included, splits the text into the same two lines.
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(QByteArray(end).toHex().toStdString());
        const QByteArray text = QByteArray("Current Limit: 2") + end + "manual speed: 50" + end;
        const LoadedFile loaded = LoadParameterFile(Put("set.txt", text), params_);
        ASSERT_TRUE(loaded.lines) << loaded.failure.toStdString();
        ASSERT_EQ(loaded.lines->size(), 2U);
        EXPECT_EQ(loaded.lines->at(0).value, "2");
        EXPECT_EQ(loaded.lines->at(1).verdict, LineVerdict::Taken);
    }
}

// A file from one controller must not give another its serial number or error count: those
// lines are taken only in the service view.
TEST_F(LoadFromDisk, TheControllersOwnRowsAreTakenOnlyInTheServiceView) {
    const QString path = Put("set.txt",
                             "Serial Number:                  4711\r\n"
                             "number of corrected data sets:  3\r\n"
                             "Current Limit:                  2\r\n");
    // Refused marks the two rows the controller keeps as ServiceOnly, and Taken accepts them;
    // Current Limit is taken either way.
    for (const auto& [service, verdict] :
         {std::pair{ServiceRows::Refused, LineVerdict::ServiceOnly},
          std::pair{ServiceRows::Taken, LineVerdict::Taken}}) {
        const LoadedFile loaded = LoadParameterFile(path, params_, service);
        ASSERT_TRUE(loaded.lines);
        ASSERT_EQ(loaded.lines->size(), 3U);
        EXPECT_EQ(loaded.lines->at(0).verdict, verdict);
        EXPECT_EQ(loaded.lines->at(1).verdict, verdict);
        EXPECT_EQ(loaded.lines->at(2).verdict, LineVerdict::Taken);
    }
    // Without the third argument the load behaves as Refused.
    const LoadedFile refused = LoadParameterFile(path, params_);
    ASSERT_EQ(refused.lines->front().verdict, LineVerdict::ServiceOnly);
    EXPECT_EQ(VerdictText(refused.lines->front(), params_).toStdString(), "kept by the controller");
}
