/*
 * Turns velto-cli's arguments into CliOptions or into an error message, and gives two helpers for
 * the values kept in them. ParseArguments declares all options on one QCommandLineParser and
 * answers help and version before anything else. It then takes the command and, for write, the
 * file, refuses options that belong to another command, and checks each value in turn, returning
 * at the first failure with options left unset. SinceDate reads a --since value and OutputPathFor
 * fills a port into an -o pattern.
 */
#include "cli/cli_options.h"

#include <QCommandLineParser>

namespace {

// Stands for the port in an -o pattern; needed there once several ports are given.
const QString kPortPlaceholder = QStringLiteral("{port}");
constexpr std::chrono::milliseconds kShortestInterval{10};

}  // namespace

ParsedArguments ParseArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    // Descriptions stay empty; help is only reported back through parsed.help.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("PORT"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("FILE"));
    const QCommandLineOption json(QStringLiteral("json"), QString());
    const QCommandLineOption name(QStringLiteral("name"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption remark(QStringLiteral("remark"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption since(QStringLiteral("since"), QString(), QStringLiteral("DATE"));
    const QCommandLineOption language(QStringLiteral("language"), QString(),
                                      QStringLiteral("LANG"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"), QString());
    const QCommandLineOption service(QStringLiteral("service"), QString());
    const QCommandLineOption interval(QStringLiteral("interval"), QString(), QStringLiteral("MS"));
    const QCommandLineOption timeout(QStringLiteral("timeout"), QString(), QStringLiteral("S"));
    parser.addOptions({help, version, port, output, json, name, remark, since, language, dryRun,
                       service, interval, timeout});

    ParsedArguments parsed;
    // Fails on an unknown option or an option missing its value; the parser's error text becomes
    // the error.
    if (!parser.parse(arguments)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    // Help wins over version and over every other check, even with no command given.
    if (parser.isSet(help)) {
        parsed.help = true;
        return parsed;
    }
    if (parser.isSet(version)) {
        parsed.version = true;
        return parsed;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty()) {
        parsed.error = QStringLiteral("no command given: read, write, monitor or report");
        return parsed;
    }
    CliOptions options;
    const QString command = positional.front();
    // Returns a copy of parsed carrying the error, so options is never filled on failure.
    const auto fail = [&parsed](const QString& error) {
        parsed.error = error;
        return parsed;
    };
    // Options that another command would take are refused rather than ignored, so a script's
    // mistake shows at once.
    const auto onlyFor = [&](const QCommandLineOption& option, Command owner) {
        // Reads options.command when called, so it may only be used after the command is known
        // below.
        return !parser.isSet(option) || options.command == owner;
    };
    if (command == QLatin1String("read")) {
        options.command = Command::Read;
    } else if (command == QLatin1String("write")) {
        options.command = Command::Write;
    } else if (command == QLatin1String("monitor")) {
        options.command = Command::Monitor;
    } else if (command == QLatin1String("report")) {
        options.command = Command::Report;
    } else {
        return fail(QStringLiteral("unknown command: ") + command);
    }
    // write takes the file as its second positional argument; only write can be short of one,
    // since the command itself is always there.
    const qsizetype expected = options.command == Command::Write ? 2 : 1;
    if (positional.size() < expected) {
        return fail(QStringLiteral("write needs the parameter file"));
    }
    if (positional.size() > expected) {
        return fail(QStringLiteral("unexpected argument: ") + positional[expected]);
    }
    if (options.command == Command::Write) {
        options.file = positional[1];
    }
    const bool savesFile = options.command == Command::Read || options.command == Command::Report;
    // -o belongs to both read and report, so it is checked apart from the single-owner options.
    if ((parser.isSet(output) && !savesFile) || !onlyFor(json, Command::Read) ||
        !onlyFor(name, Command::Report) || !onlyFor(remark, Command::Report) ||
        !onlyFor(since, Command::Report) || !onlyFor(language, Command::Report) ||
        !onlyFor(dryRun, Command::Write) || !onlyFor(service, Command::Write) ||
        !onlyFor(interval, Command::Monitor)) {
        return fail(QStringLiteral("an option does not belong to ") + command +
                    QStringLiteral("; see --help"));
    }
    options.ports = parser.values(port);
    if (options.ports.isEmpty()) {
        return fail(QStringLiteral("no --port given"));
    }
    // removeDuplicates returns how many it removed; ports are compared as strings, exactly as
    // given.
    if (options.ports.removeDuplicates() > 0) {
        return fail(QStringLiteral("a port is given twice"));
    }
    options.output = parser.value(output);
    // With a single port the pattern is used as it is, with or without {port}.
    if (options.ports.size() > 1 && !options.output.isEmpty() &&
        !options.output.contains(kPortPlaceholder)) {
        return fail(QStringLiteral("with several ports, -o needs {port} in the file name"));
    }
    if (options.command == Command::Report && options.output.isEmpty()) {
        return fail(QStringLiteral("report needs -o FILE.pdf"));
    }
    options.name = parser.value(name);
    options.remark = parser.value(remark);
    if (parser.isSet(since)) {
        // Text that fits neither form gives an invalid QDateTime and the error below.
        options.since = SinceDate(parser.value(since));
        if (!options.since.isValid()) {
            return fail(
                QStringLiteral("--since needs a date such as 2025-05-12 or 2025-05-12T14:30"));
        }
    }
    if (parser.isSet(language)) {
        const QString code = parser.value(language);
        if (code != QLatin1String("de") && code != QLatin1String("en")) {
            return fail(QStringLiteral("--language needs en or de"));
        }
        // Only "de" selects German; "en" leaves options.german false.
        options.german = code == QLatin1String("de");
    }
    options.json = parser.isSet(json);
    options.dryRun = parser.isSet(dryRun);
    options.service = parser.isSet(service);
    if (parser.isSet(interval)) {
        bool ok = false;
        // toInt accepts only whole numbers, so a value such as 10.5 fails like one under 10.
        const int ms = parser.value(interval).toInt(&ok);
        if (!ok || std::chrono::milliseconds(ms) < kShortestInterval) {
            return fail(
                QStringLiteral("--interval needs a whole number of milliseconds, at "
                               "least 10"));
        }
        options.interval = std::chrono::milliseconds(ms);
    }
    if (parser.isSet(timeout)) {
        bool ok = false;
        const double seconds = parser.value(timeout).toDouble(&ok);
        // !(seconds > 0) also rejects NaN, which compares false with everything.
        if (!ok || !(seconds > 0)) {
            return fail(QStringLiteral("--timeout needs a number of seconds above 0"));
        }
        // Whole milliseconds, truncated: 1.5 gives 1500 ms and 0.0004 gives 0.
        options.timeout = std::chrono::milliseconds(static_cast<qint64>(seconds * 1000.0));
    }
    parsed.options = options;
    return parsed;
}

// A date alone means the start of that day in local time; otherwise the text is read as an ISO
// date with a time, such as the day followed by T14:30.
QDateTime SinceDate(const QString& text) {
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid()) {
        return date.startOfDay();
    }
    return QDateTime::fromString(text, Qt::ISODate);
}

QString OutputPathFor(const QString& pattern, const QString& port) {
    QString name = port;
    if (name.startsWith(QLatin1String("/dev/"))) {
        name.remove(0, 5);
    }
    // rfc2217://host:2001 becomes rfc2217_host_2001.
    name.replace(QLatin1String("://"), QLatin1String("_"));
    name.replace(QLatin1Char(':'), QLatin1Char('_'));
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QString(pattern).replace(kPortPlaceholder, name);
}
