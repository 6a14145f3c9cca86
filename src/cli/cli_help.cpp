/*
 * Builds velto-cli's help text from a fixed usage block, a description and a list of sections,
 * each holding an optional paragraph and a list of term-and-text entries. Sections() fills the
 * time limits and the refusal count in from the ControllerSession, PortJob and WriteJob constants,
 * so the text follows those values. Wrapped() fills lines word by word up to kWidth columns at a
 * given indent, with a blank line between paragraphs, and HelpText() joins usage, description and
 * sections, setting each entry's term into the left margin of its wrapped text.
 */
#include "cli/cli_help.h"

#include "cli/controller_session.h"
#include "cli/write_job.h"

#include <QStringList>

#include <vector>

namespace {

// One item of a section: the term starts at kIndent, the text is wrapped from kTextColumn, and the
// term goes either into the text's first line or on a line above it.
struct Entry {
    QString term;
    QString text;  // one paragraph: help2man takes a second one for an entry of its own
};

// Printed as the title with a colon, then the text wrapped at kIndent when it is not empty, then
// the entries; a section may have text, entries or both.
struct Section {
    QString title;
    QString text;
    std::vector<Entry> entries;
};

// Widest line in columns, margin included; a single word wider than the room left still stands
// whole on a line of its own.
constexpr int kWidth = 79;
// Margin of section paragraphs and of entry terms.
constexpr int kIndent = 2;
// Where the text of an entry starts, as GNU programs lay out their options; help2man makes the
// manual page from this layout.
constexpr int kTextColumn = 24;

// Split on its own line breaks and never wrapped, so the hand-made alignment of the "or:" lines
// stays; the final newline yields an empty last element, which becomes the blank line before the
// description.
const char* const kUsage =
    "Usage: velto-cli read --port PORT... [-o FILE] [--json] [--timeout S]\n"
    "  or:  velto-cli write FILE --port PORT... [--dry-run] [--service] [--timeout S]\n"
    "  or:  velto-cli monitor --port PORT... [--interval MS] [--timeout S]\n"
    "  or:  velto-cli report --port PORT... -o FILE.pdf [--name NAME] [--remark TEXT]\n"
    "                        [--since DATE] [--language de] [--timeout S]\n"
    "Read, write and watch QX57 distance controllers from a script.\n";

// Wrapped at indent 0; the "\n\n" inside starts a second paragraph, set off by a blank line.
const char* const kDescription =
    "velto-cli does what Velto Configurator does, without a window: it talks to QX57 controllers "
    "over serial lines at 19200 baud 8N1, with the same conversation, the same checks and the "
    "same parameter files. A value reaches a controller only from a file whose every line "
    "passed the range check.\n\n"
    "Results go to standard output, errors to standard error. Values are shown in the user's "
    "locale (LC_ALL, LC_NUMERIC, LANG), as the window shows them; parameter files are read and "
    "written in it too.";

// Built on each call, because the limits are turned into text at run time.
std::vector<Section> Sections() {
    // The limit in seconds as a double, printed by QString::number in its shortest form: a limit
    // of 2500 ms reads 2.5 and one of 3000 ms reads 3.
    const QString silence =
        QString::number(std::chrono::duration<double>(ControllerSession::kSilenceLimit).count());
    const QString stall =
        QString::number(std::chrono::duration<double>(PortJob::kStallLimit).count());
    // Sections print in this order. Terms of long-only options start with four spaces so they line
    // up after the "-o, " of options with a short form, and a %1 in a text is filled by the arg
    // call after it.
    return {
        {QStringLiteral("Commands"),
         {},
         {
             {QStringLiteral("read"),
              QStringLiteral(
                  "Greet the controller, read its firmware version and every parameter, and "
                  "print one line per parameter: its name, its value and its unit. The two "
                  "check-box rows, Options and inputs inverted, show their word in decimal. "
                  "read sends no write frame.")},
             {QStringLiteral("write FILE"),
              QStringLiteral(
                  "Check every line of the parameter FILE first: a line whose key is no "
                  "parameter's name, whose value is no number, whose value lies outside the "
                  "parameter's limits, or that names a value the controller keeps itself "
                  "(the version, the live values, and without --service the serial number "
                  "and the number of corrected data sets) fails. If any line fails, they are "
                  "listed on standard error and velto-cli "
                  "exits with 2 without opening a port. Otherwise read the controller, write the "
                  "parameters whose value differs "
                  "from the file, read each one back and print a table, one line per written "
                  "parameter: name, old value -> new value, unit. A value the controller "
                  "refuses is written again at the parameter's next turn, as the window does, "
                  "up to %1 times; then it is marked \"not confirmed\" and the exit status is "
                  "1.")
                  .arg(WriteJob::kMaxRefusals)},
             {QStringLiteral("monitor"),
              QStringLiteral(
                  "Print CSV lines \"time,set distance,set voltage\" (seconds since the start, "
                  "mm, V; numbers with a decimal point in every locale), the first line being "
                  "these column names, until Ctrl+C or the end of --timeout.")},
             {QStringLiteral("report"),
              QStringLiteral(
                  "Read the controller as read does and save a setup report as a PDF file (A4, "
                  "numbers and dates in the user's locale): the program, date, technician and "
                  "remark; the controller's serial number, firmware and port; every parameter "
                  "grouped as the window's tabs group them, with its value, unit and limits, "
                  "the check boxes one by one, and what the firmware does not offer marked; "
                  "the changes the controller history of Velto Configurator holds since the "
                  "last backup (or since --since), with values that differ from the backup "
                  "before them marked; and a line for a signature. report sends no write "
                  "frame.")},
         }},
        {QStringLiteral("Options"),
         {},
         {
             {QStringLiteral("    --port PORT"),
              QStringLiteral(
                  "the controller's port: a device path (/dev/ttyUSB0, a pseudo-terminal), a "
                  "port number 1 to 8 as the Communication menu of the window numbers the "
                  "machine's ports, a controller behind a serial device server as "
                  "rfc2217://HOST:PORT (Telnet, line set to 19200 8N1) or tcp://HOST:PORT (raw "
                  "bytes, line set on the server; refused when the server speaks Telnet), or "
                  "\"demo\" for the built-in demo "
                  "controller. Give --port several times to run the command on several "
                  "controllers at once.")},
             {QStringLiteral("-o, --output FILE"),
              QStringLiteral(
                  "read: also save the values as a parameter file, byte for byte what the "
                  "window's \"save parameters\" writes. With several ports FILE must contain "
                  "{port}, which is replaced by the port with /dev/ left out and /, : and :// "
                  "turned into _ (/dev/ttyUSB0 gives ttyUSB0, rfc2217://host:2001 gives "
                  "rfc2217_host_2001). report: the PDF file, needed; {port} as for read.")},
             {QStringLiteral("    --json"),
              QStringLiteral(
                  "read: print JSON instead of text: per port its name, status, version and "
                  "the parameters with row, name, address, text, value, unit and the raw "
                  "device word (and the boxes of the check-box rows). One object for one port, "
                  "an array for several.")},
             {QStringLiteral("    --name NAME"),
              QStringLiteral("report: the technician named in the report.")},
             {QStringLiteral("    --remark TEXT"),
              QStringLiteral("report: a remark for the report's head.")},
             {QStringLiteral("    --since DATE"),
              QStringLiteral(
                  "report: list the changes from DATE on (2025-05-12, or 2025-05-12T14:30 in "
                  "local time) instead of those since the controller's last backup.")},
             {QStringLiteral("    --language LANG"),
              QStringLiteral(
                  "report: write the report in LANG, en (English, the default) or de (German). "
                  "What velto-cli prints stays English.")},
             {QStringLiteral("    --dry-run"),
              QStringLiteral("write: stop after printing the table of what would change.")},
             {QStringLiteral("    --service"),
              QStringLiteral("write: take the serial number and the number of corrected data "
                             "sets from the file, as the window's service view does.")},
             {QStringLiteral("    --interval MS"),
              QStringLiteral("monitor: milliseconds between lines, at least 10; 1000 if not "
                             "given.")},
             {QStringLiteral("    --timeout S"),
              QStringLiteral(
                  "end the whole run after S seconds. Ports not done by then end with exit "
                  "status 3; monitor ends normally. Without it, read, write and report end "
                  "when done, when a controller is found silent, or after %1 s without a new "
                  "row read or value confirmed.")
                  .arg(stall)},
             {QStringLiteral("-h, --help"), QStringLiteral("show this help and exit")},
             {QStringLiteral("-v, --version"), QStringLiteral("show the version and exit")},
         }},
        {QStringLiteral("Several ports"),
         QStringLiteral(
             "With several --port options the command runs on every port at once, in one "
             "process. Each output line of a port starts with the port and a tab, the lines of "
             "one port stay together, and each port ends with one result line, e.g. "
             "\"/dev/ttyUSB1<TAB>no answer from the controller\". monitor adds the port as the "
             "first CSV column instead. The exit status is the worst of the ports.\n\n"
             "A controller that gives no valid reply for %1 s (the reply time-out and the "
             "recovery after it) is reported as silent; the other ports go on.")
             .arg(silence),
         {}},
        {QStringLiteral("Exit status"),
         {},
         {
             {QStringLiteral("0"), QStringLiteral("done: every value read, or every value "
                                                  "written and confirmed")},
             {QStringLiteral("1"), QStringLiteral("a value was not confirmed by the controller, "
                                                  "or the output file or report could not be "
                                                  "saved")},
             {QStringLiteral("2"), QStringLiteral("usage error, or a line of the file failed "
                                                  "the check; nothing was sent")},
             {QStringLiteral("3"), QStringLiteral("a controller did not answer or made no "
                                                  "progress, or --timeout ended the run first")},
             {QStringLiteral("4"), QStringLiteral("a port could not be opened, or went away "
                                                  "during the run")},
             {QStringLiteral("130"),
              QStringLiteral("read, write or report interrupted with Ctrl+C")},
             {QStringLiteral("143"), QStringLiteral("ended by SIGTERM")},
         }},
        {QStringLiteral("Examples"),
         {},
         {
             {QStringLiteral("velto-cli read --port /dev/ttyUSB0"),
              QStringLiteral("List the controller's values.")},
             {QStringLiteral("velto-cli read --port 1 --port 2 -o 'saved-{port}.txt'"),
              QStringLiteral("Save the values of the first two ports of the machine, one file "
                             "each.")},
             {QStringLiteral("velto-cli write machine.txt --port /dev/ttyUSB0 --dry-run"),
              QStringLiteral("Show what the file would change.")},
             {QStringLiteral("velto-cli report --port 1 --port 2 -o 'setup-{port}.pdf' "
                             "--name 'A. Weber'"),
              QStringLiteral("File a setup report for each of two controllers.")},
             {QStringLiteral("velto-cli monitor --port demo --interval 200 > trend.csv"),
              QStringLiteral("Record the demo controller's live values until Ctrl+C.")},
         }},
    };
}

// The text's words in lines of at most kWidth columns, each starting at column indent.
QStringList Wrapped(const QString& text, int indent) {
    QStringList lines;
    const QString margin(indent, QLatin1Char(' '));
    // Paragraphs split only on a blank line; a single newline is no break and stays inside the
    // word it touches.
    for (const QString& paragraph : text.split(QStringLiteral("\n\n"))) {
        // A blank line goes between paragraphs, not before the first.
        if (!lines.isEmpty()) {
            lines.append(QString());
        }
        QString line;
        // Empty parts are skipped, so a run of spaces counts as one.
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // A word starts a new line when margin, line, a space and the word would pass kWidth:
            // at indent 24 a 50-character line and a 5-letter word give 24 + 50 + 1 + 5 = 80 > 79.
            // The check needs a non-empty line, so an over-long first word is kept whole.
            if (!line.isEmpty() && indent + line.size() + 1 + word.size() > kWidth) {
                lines.append(margin + line);
                line.clear();
            }
            line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        // Added even when empty, so Wrapped always returns at least one line; HelpText relies on
        // that when it writes a term into text.front().
        lines.append(margin + line);
    }
    return lines;
}

}  // namespace

QString HelpText() {
    // The usage lines come first, unchanged.
    QStringList lines = QString::fromLatin1(kUsage).split(QLatin1Char('\n'));
    lines.append(Wrapped(QString::fromLatin1(kDescription), 0));
    for (const Section& section : Sections()) {
        // A blank line before every section title.
        lines.append(QString());
        lines.append(section.title + QLatin1Char(':'));
        if (!section.text.isEmpty()) {
            lines.append(Wrapped(section.text, kIndent));
        }
        for (const Entry& entry : section.entries) {
            // Every line of the text starts with kTextColumn spaces, which the term then
            // overwrites in part.
            QStringList text = Wrapped(entry.text, kTextColumn);
            const QString term = QString(kIndent, QLatin1Char(' ')) + entry.term;
            // A term that leaves no room before the text column stands on a line of its own.
            if (term.size() < kTextColumn - 1) {
                text.front().replace(0, term.size(), term);
            } else {
                text.prepend(term);
            }
            lines.append(text);
        }
    }
    // The join leaves no newline after the last line, so one is added and the text ends like a
    // line of a file.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
