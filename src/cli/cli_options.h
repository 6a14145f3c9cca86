#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

enum class Command { Read, Write, Monitor };

struct CliOptions {
    Command command = Command::Read;
    QStringList ports;
    QString file;    // write: the parameter file
    QString output;  // read -o: the file to save, {port} standing for the port
    bool json = false;
    bool dryRun = false;
    std::chrono::milliseconds interval{1000};
    std::optional<std::chrono::milliseconds> timeout;
};

// What the command line asks for: a command to run, the help or the version, or a usage error.
struct ParsedArguments {
    std::optional<CliOptions> options;
    bool help = false;
    bool version = false;
    QString error;  // set for a usage error
};

// arguments: as QCoreApplication::arguments() gives them, the program first.
ParsedArguments ParseArguments(const QStringList& arguments);

// The file a read on port saves to: {port} replaced by the port without "/dev/" and with "_"
// for each "/".
QString OutputPathFor(const QString& pattern, const QString& port);
