/*
 * Checks SaveWholeFile, which returns no value when the bytes are saved and otherwise a text
 * naming why not. The tests write a new file and save through a symbolic link, cut a write short
 * with a lowered file size limit, and fill a small tmpfs where mounting is allowed. They also aim
 * the save at a device, pipe, folder and socket, and check what is left on disk afterwards.
 * Contents and Put read and write whole files around each call, and FileSizeLimit lowers the limit
 * only for its own scope.
 */
#include "files/whole_file_save.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>

namespace {

const QByteArray kOld = "the file saved before\r\n";

// Gives an empty array when the file cannot be opened, so a missing file compares equal to empty
// contents.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An ASSERT inside a helper returns only from the helper, so a failed open here does not by itself
// stop the calling test.
void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Files may grow only to limit bytes while the object lives: a write that crosses it stops
// half-way, as on a full disk.
class FileSizeLimit {
public:
    // SIGXFSZ is ignored so that a write past the limit fails with EFBIG instead of ending the
    // test process; the hard limit is kept so the saved soft limit can be put back.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered{limit, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    // Not copyable, so the saved limit and handler are restored exactly once.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

}  // namespace

TEST(WholeFileSave, WritesANewFileAndReplacesAnOldOneThroughALink) {
    QTemporaryDir dir;
    const QString target = dir.filePath("set.txt");
    EXPECT_EQ(SaveWholeFile(target, "new"), std::nullopt);
    EXPECT_EQ(Contents(target), "new");

    const QString link = dir.filePath("link.txt");
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(SaveWholeFile(link, "newer"), std::nullopt);
    EXPECT_EQ(Contents(target), "newer");
    // The link is still a link, so the save wrote through to its target rather than putting a
    // regular file in the link's place.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// Small writes sit in a buffer and fail only when it is flushed at the end; large ones fail
// at once. Either way the old file stays and nothing is left beside it.
TEST(WholeFileSave, AWriteThatStopsHalfWayKeepsTheOldFile) {
    // Each pair is a size limit and a larger write: 900 bytes against 100, and 200 KiB against 64
    // KiB.
    const std::pair<rlim_t, qsizetype> cases[] = {{100, 900}, {64 * 1024, 200 * 1024}};
    for (const auto& [limit, size] : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("set.txt");
        Put(path, kOld);
        std::optional<QString> failure;
        {
            // The block ends the limit before the checks, which read and list files.
            const FileSizeLimit full(limit);
            failure = SaveWholeFile(path, QByteArray(size, 'x'));
        }
        ASSERT_TRUE(failure) << size;
        EXPECT_EQ(*failure, "the file could not be written (File too large)");
        EXPECT_EQ(Contents(path), kOld);
        // Only the saved file remains, so nothing written beside it during the save is left over.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"set.txt"});
    }
}

// A real full disk, where the tests may mount one.
TEST(WholeFileSave, AFullDiskIsNamedAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    // Mounting needs privileges the test run may lack; the tmpfs covers the temporary folder.
    if (mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    const QString path = dir.filePath("set.txt");
    Put(path, kOld);
    Put(dir.filePath("filler"), QByteArray(256 * 1024, 'f'));  // stops when the disk is full
    const std::optional<QString> failure = SaveWholeFile(path, QByteArray(8 * 1024, 'x'));
    // Read before unmounting, since afterwards the path shows the folder beneath the mount.
    const QByteArray kept = Contents(path);
    umount(mountPoint.constData());
    EXPECT_EQ(failure, "no space left on the device");
    EXPECT_EQ(kept, kOld);
}

TEST(WholeFileSave, OnlyARegularFileIsReplaced) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socketPath = dir.filePath("socket");
    const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    // Strictly less leaves room for the terminating zero of sun_path, which the zeroed address
    // supplies.
    ASSERT_LT(socketName.size(), static_cast<qsizetype>(sizeof address.sun_path));
    std::copy(socketName.begin(), socketName.end(), address.sun_path);
    ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const QString deviceLink = dir.filePath("null.txt");
    // A link to a device checks that a link is followed to what it names before the kind is
    // judged.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), deviceLink));

    const std::pair<QString, const char*> cases[] = {
        {QStringLiteral("/dev/null"), "it is a device, not a regular file"},
        {deviceLink, "it is a device, not a regular file"},
        {fifo, "it is a pipe (FIFO), not a regular file"},
        {dir.path(), "it is a folder, not a regular file"},
        {socketPath, "it is a socket, not a regular file"},
    };
    for (const auto& [path, reason] : cases) {
        EXPECT_EQ(SaveWholeFile(path, "x"), QString(reason)) << path.toStdString();
    }
    struct stat status {};
    ASSERT_EQ(stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_TRUE(QFileInfo(deviceLink).isSymLink());
    // Nothing appeared in /dev under the link's name, and the fifo checked next is still a fifo.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/null.txt")));
    ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    close(socketFd);
}
