#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Every file the program writes goes through here: parameter files, the history's export and
// the link monitor's traffic and trend files.

// Writes bytes to path whole or not at all. They go to a new file beside the old one, which
// takes the old one's place only once every byte is on the disk; when anything fails the old
// file stays as it was. Only a regular file is written or replaced: a device, a pipe, a folder
// or a socket at path (or where a link at path points) is refused. Nothing when saved, else
// why not, for the user: "no space left on the device", ...
std::optional<QString> SaveWholeFile(const QString& path, const QByteArray& bytes);
