#pragma once

#include <QString>

#include <optional>

// What stands at a path, for the checks that keep the program to regular files: a save must
// not replace a device, a load must not wait on a pipe, the history must not follow a link.
enum class FileKind {
    Missing,  // nothing there
    Unknown,  // the path cannot be looked at (no permission on a folder, ...); opening says why
    Regular,
    Folder,
    Device,
    Pipe,
    Socket,
    Link,  // only when links are not followed
};

enum class Links { Follow, Stay };

FileKind KindOf(const QString& path, Links links = Links::Follow);

// "it is a device, not a regular file"; nothing for a regular, missing or unknown file.
std::optional<QString> NotARegularFile(FileKind kind);
