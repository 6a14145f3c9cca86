#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

enum class Command { Read, Write, Monitor, Report };

struct CliOptions {
    Command command = Command::Read;
    QStringList ports;
    QString file;         // write: the parameter file
    QString output;       // read and report -o: the file to save, {port} standing for the port
    QString name;         // report: the technician
    QString remark;       // report
    QDateTime since;      // report: changes from then on; invalid for those since the last backup
    bool german = false;  // report: written in German
    bool json = false;
    bool dryRun = false;
    bool service = false;  // write: a file may give the serial number and the error count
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

// A date ("2025-05-12") or a date and time ("2025-05-12T14:30") in local time; invalid when
// the text is neither.
QDateTime SinceDate(const QString& text);

// The file a read on port saves to: {port} replaced by the port without "/dev/" and with "_"
// for each "/".
QString OutputPathFor(const QString& pattern, const QString& port);
