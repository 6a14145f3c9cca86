#pragma once

#include "files/parameter_file.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

class CycleView;

// What the user is told when a parameter file cannot be written or read, the file's name after
// it: the window and velto-cli say the same.
inline const QString kParameterFileNotSaved =
    QStringLiteral("the parameter file could not be saved: ");
inline const QString kParameterFileNotOpened =
    QStringLiteral("the parameter file could not be opened: ");

// Parameter files on disk, for the window's save and load and for velto-cli.

// What a view shows, as a saved file holds it: the field texts as the cycle set them and the
// two rows of check boxes.
ShownValues ShownBy(const CycleView& view);

// Writes a file whole or not at all: beside the old file, put in its place only when complete.
bool SaveParameterFile(const QString& path, const QByteArray& bytes);

// Every line of the file at path, checked; nothing when the file cannot be opened.
std::optional<std::vector<FileLine>> LoadParameterFile(const QString& path,
                                                       const ParamTable& params,
                                                       const QLocale& locale = QLocale());
