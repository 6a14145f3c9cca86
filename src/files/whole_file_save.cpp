#include "files/whole_file_save.h"

#include "files/file_kind.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace {

QString WriteFailure(const QSaveFile& file) {
    if (file.error() == QFileDevice::ResourceError) {
        return QCoreApplication::translate("ParameterFile", "no space left on the device");
    }
    return QCoreApplication::translate("ParameterFile", "the file could not be written (%1)")
        .arg(file.errorString());
}

}  // namespace

std::optional<QString> SaveWholeFile(const QString& path, const QByteArray& bytes) {
    // A link is judged by what it points at: the save replaces that.
    if (std::optional<QString> refused = NotARegularFile(KindOf(path))) {
        return refused;
    }
    QSaveFile file(path);
    // Unbuffered: every write reaches the disk at once and says whether it did. A buffered
    // write that fails only when the buffer is flushed at the end goes unnoticed, and the
    // truncated file would take the old one's place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return QCoreApplication::translate("ParameterFile", "the file could not be created (%1)")
            .arg(file.errorString());
    }
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            QString reason = WriteFailure(file);
            file.cancelWriting();
            return reason;
        }
        done += written;
    }
    if (!file.commit()) {
        return WriteFailure(file);
    }
    return std::nullopt;
}
