/*
 * Classifies a path with stat, or with lstat when links are not followed, and turns each kind
 * other than regular, missing and unknown into a translated sentence that says what stands there
 * instead.
 */
#include "files/file_kind.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>

#include <cerrno>

FileKind KindOf(const QString& path, Links links) {
    struct stat status {};
    const QByteArray name = QFile::encodeName(path);
    const int failed = links == Links::Follow ? ::stat(name.constData(), &status)
                                              : ::lstat(name.constData(), &status);
    if (failed != 0) {
        // Only a missing entry is told apart; any other failure, such as denied permission on a
        // folder, is Unknown and left for opening to report.
        return errno == ENOENT ? FileKind::Missing : FileKind::Unknown;
    }
    switch (status.st_mode & S_IFMT) {
        case S_IFREG:
            return FileKind::Regular;
        case S_IFDIR:
            return FileKind::Folder;
        case S_IFIFO:
            return FileKind::Pipe;
        case S_IFSOCK:
            return FileKind::Socket;
        case S_IFLNK:
            return FileKind::Link;
        // Character and block devices both land here, as does any type not named above.
        default:
            return FileKind::Device;
    }
}

std::optional<QString> NotARegularFile(FileKind kind) {
    const char* what = nullptr;
    switch (kind) {
        case FileKind::Missing:
        case FileKind::Unknown:
        case FileKind::Regular:
            return std::nullopt;
        case FileKind::Folder:
            what = QT_TRANSLATE_NOOP("ParameterFile", "a folder");
            break;
        case FileKind::Device:
            what = QT_TRANSLATE_NOOP("ParameterFile", "a device");
            break;
        case FileKind::Pipe:
            what = QT_TRANSLATE_NOOP("ParameterFile", "a pipe (FIFO)");
            break;
        case FileKind::Socket:
            what = QT_TRANSLATE_NOOP("ParameterFile", "a socket");
            break;
        case FileKind::Link:
            what = QT_TRANSLATE_NOOP("ParameterFile", "a link");
            break;
    }
    // QT_TRANSLATE_NOOP only marks the words for extraction; they are translated here, inside the
    // sentence, at run time.
    return QCoreApplication::translate("ParameterFile", "it is %1, not a regular file")
        .arg(QCoreApplication::translate("ParameterFile", what));
}
