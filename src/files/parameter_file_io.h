#pragma once

#include "files/parameter_file.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

class ControllerModel;

// What the user is told when a parameter file cannot be written or read, the file's name after
// it: the window and velto-cli say the same.
inline const QString kParameterFileNotSaved =
    QStringLiteral(QT_TRANSLATE_NOOP("ParameterFile", "the parameter file could not be saved: "));
inline const QString kParameterFileNotOpened =
    QStringLiteral(QT_TRANSLATE_NOOP("ParameterFile", "the parameter file could not be opened: "));

// Parameter files on disk, for the window's save and load and for velto-cli.

// Saves a parameter file whole or not at all (SaveWholeFile); nothing when saved, else what
// the user is told: the path and why.
std::optional<QString> SaveParameterFile(const QString& path, const QByteArray& bytes);

// What the fields show, as a saved file holds it: the texts as read or confirmed and the two
// rows of check boxes.
ShownValues ShownBy(const ControllerModel& model);

// A saved file has about 900 bytes; anything much larger is no parameter file.
constexpr qint64 kMaxParameterFileSize = 64 * 1024;

// A parameter file as read from disk: every line checked, or what the user is told when the
// file is not read, with the path and why.
struct LoadedFile {
    std::optional<std::vector<FileLine>> lines;
    QString failure;
};

// Reads only a regular file of at most kMaxParameterFileSize bytes, so it never waits on a
// pipe or a device nor reads for ever; a file with NUL bytes (UTF-16, binary) is refused.
// The serial number and the count of corrected data sets belong to one controller: a file
// gives them only in the service view, and otherwise lists them as kept by the controller.
enum class ServiceRows { Refused, Taken };
LoadedFile LoadParameterFile(const QString& path, const ParamTable& params,
                             ServiceRows service = ServiceRows::Refused,
                             const QLocale& locale = QLocale());
