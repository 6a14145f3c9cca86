#include "files/parameter_file_io.h"

#include "files/file_kind.h"
#include "files/whole_file_save.h"
#include "model/controller_model.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

ShownValues ShownBy(const ControllerModel& model) {
    return {[&model](int i) { return model.Text(i); }, model.Boxes(Bitmap::Options),
            model.Boxes(Bitmap::Inverts)};
}

std::optional<QString> SaveParameterFile(const QString& path, const QByteArray& bytes) {
    const std::optional<QString> failure = SaveWholeFile(path, bytes);
    if (!failure) {
        return std::nullopt;
    }
    return QCoreApplication::translate("ParameterFile", "the parameter file could not be saved: ") +
           path + QStringLiteral(" (") + *failure + QLatin1Char(')');
}

namespace {

QString TooLarge() {
    return QCoreApplication::translate("ParameterFile", "not a parameter file: larger than %1 KiB")
        .arg(kMaxParameterFileSize / 1024);
}

// A parameter file is single-byte text: UTF-16 and binary files hold NUL bytes or start
// with a UTF-16 byte order mark.
bool IsText(const QByteArray& bytes) {
    return !bytes.contains('\0') && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF");
}

// Why the file at path is no parameter file that may be read; nothing when it may.
std::optional<QString> NotReadable(const QString& path) {
    const FileKind kind = KindOf(path);
    if (kind == FileKind::Missing) {
        return QCoreApplication::translate("ParameterFile", "no such file");
    }
    if (std::optional<QString> refused = NotARegularFile(kind)) {
        return refused;
    }
    if (QFileInfo(path).size() > kMaxParameterFileSize) {
        return TooLarge();
    }
    return std::nullopt;
}

}  // namespace

LoadedFile LoadParameterFile(const QString& path, const ParamTable& params, ServiceRows service,
                             const QLocale& locale) {
    const auto failed = [&path](const QString& reason) {
        return LoadedFile{std::nullopt,
                          QCoreApplication::translate("ParameterFile",
                                                      "the parameter file could not be opened: ") +
                              path + QStringLiteral(" (") + reason + QLatin1Char(')')};
    };
    // Looked at before it is opened: opening a pipe would wait for a writer.
    if (const std::optional<QString> reason = NotReadable(path)) {
        return failed(*reason);
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The system's words, "permission denied", ...
        const QString reason = file.errorString();
        return failed(reason.left(1).toLower() + reason.mid(1));
    }
    // One byte more than allowed tells a file that grew since it was looked at.
    QByteArray bytes = file.read(kMaxParameterFileSize + 1);
    if (bytes.size() > kMaxParameterFileSize) {
        return failed(TooLarge());
    }
    if (!IsText(bytes)) {
        return failed(QCoreApplication::translate(
            "ParameterFile", "not a parameter file: it is no text (UTF-16 or binary)"));
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    std::vector<FileLine> lines = ReadParameterLines(buffer, params, locale);
    if (std::none_of(lines.begin(), lines.end(),
                     [](const FileLine& line) { return line.row >= 0; })) {
        return failed(QCoreApplication::translate(
            "ParameterFile", "not a parameter file: no line names a parameter"));
    }
    if (service == ServiceRows::Refused) {
        for (FileLine& line : lines) {
            if (IsServiceRow(line.row) && line.verdict == LineVerdict::Taken) {
                line.verdict = LineVerdict::ServiceOnly;
            }
        }
    }
    return {std::move(lines), {}};
}
