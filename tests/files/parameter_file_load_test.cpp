#include "files/parameter_file_io.h"
#include "params/param_defs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

class LoadFromDisk : public ::testing::Test {
protected:
    LoadFromDisk() { InitParamDefs(params_); }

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
    const LoadedFile loaded = LoadParameterFile(Put("set.txt",
                                                    "\xEF\xBB\xBF"
                                                    "Current Limit: 2\r\n"),
                                                params_);
    ASSERT_TRUE(loaded.lines);
    ASSERT_EQ(loaded.lines->size(), 1U);
    EXPECT_EQ(loaded.lines->front().verdict, LineVerdict::Taken);
    EXPECT_TRUE(loaded.failure.isEmpty());

    // A line of blanks up to the limit is still a parameter file.
    const LoadedFile full =
        LoadParameterFile(Put("full.txt", QByteArray(kMaxParameterFileSize, ' ')), params_);
    EXPECT_TRUE(full.lines) << full.failure.toStdString();
}

// Each is refused at once with its reason: none is opened, so a pipe nobody writes to and an
// endless device cannot hold the load up.
TEST_F(LoadFromDisk, WhatIsNoParameterFileIsRefusedAtOnceWithTheReason) {
    const QString fifo = dir_.filePath("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray utf16("\xFF\xFE");
    for (const char c : QByteArray("Current Limit: 2\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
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
    };
    for (const auto& [path, reason] : cases) {
        const LoadedFile loaded = LoadParameterFile(path, params_);
        EXPECT_FALSE(loaded.lines) << path.toStdString();
        EXPECT_EQ(loaded.failure,
                  "the parameter file could not be opened: " + path + " (" + reason + ")");
    }
}
