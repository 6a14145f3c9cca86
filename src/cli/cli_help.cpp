#include "cli/cli_help.h"

#include "cli/controller_session.h"
#include "cli/write_job.h"

#include <QStringList>

#include <vector>

namespace {

struct Entry {
    QString term;
    QString text;  // paragraphs separated by an empty line
};

struct Section {
    QString title;
    QString text;
    std::vector<Entry> entries;
};

constexpr int kWidth = 79;
constexpr int kIndent = 4;

const QString kName = QStringLiteral("velto-cli");
const QString kPurpose =
    QStringLiteral("read, write and watch QX57 distance controllers from a script");

std::vector<Section> Sections() {
    const QString silence =
        QString::number(std::chrono::duration<double>(ControllerSession::kSilenceLimit).count());
    return {
        {QStringLiteral("SYNOPSIS"),
         QStringLiteral("velto-cli read --port PORT... [-o FILE] [--json] [--timeout S]\n"
                        "velto-cli write FILE --port PORT... [--dry-run] [--timeout S]\n"
                        "velto-cli monitor --port PORT... [--interval MS] [--timeout S]\n"
                        "velto-cli --help | --version"),
         {}},
        {QStringLiteral("DESCRIPTION"),
         QStringLiteral(
             "velto-cli does what Velto Configurator does, without a window: it talks to QX57 "
             "controllers over serial lines at 19200 baud 8N1, with the same conversation, the "
             "same checks and the same parameter files. A value reaches a controller only from "
             "a file whose every line passed the range check.\n\n"
             "Results go to standard output, errors to standard error. Values are shown in the "
             "user's locale (LC_ALL, LC_NUMERIC, LANG), as the window shows them; parameter "
             "files are read and written in it too."),
         {}},
        {QStringLiteral("COMMANDS"),
         {},
         {
             {QStringLiteral("read"),
              QStringLiteral(
                  "Greets the controller, reads its firmware version and every parameter, and "
                  "prints one line per parameter: its name, its value and its unit. The two "
                  "check-box rows, Options and inputs inverted, show their word in decimal. "
                  "read sends no write frame.")},
             {QStringLiteral("write FILE"),
              QStringLiteral(
                  "Checks every line of the parameter FILE first: a line whose key is no "
                  "parameter's name, whose value is no number, whose value lies outside the "
                  "parameter's limits, or that names a value the controller keeps itself "
                  "fails. If any line fails, they are listed on standard error and velto-cli "
                  "exits with 2 without opening a port.\n\n"
                  "Otherwise it reads the controller, writes the parameters whose value differs "
                  "from the file, reads each one back and prints a table, one line per written "
                  "parameter: name, old value -> new value, unit. A value the controller "
                  "refuses is written again at the parameter's next turn, as the window does, "
                  "up to %1 times; then it is marked \"not confirmed\" and the exit status is "
                  "1.")
                  .arg(WriteJob::kMaxRefusals)},
             {QStringLiteral("monitor"),
              QStringLiteral(
                  "Prints CSV lines \"time,set distance,set voltage\" (seconds since the start, "
                  "mm, V; numbers with a decimal point in every locale), the first line being "
                  "these column names, until Ctrl+C or the end of --timeout.")},
         }},
        {QStringLiteral("OPTIONS"),
         {},
         {
             {QStringLiteral("--port PORT"),
              QStringLiteral(
                  "The controller's port: a device path (/dev/ttyUSB0, a pseudo-terminal), a "
                  "port number 1 to 8 as the Communication menu of the window numbers the "
                  "machine's ports, or \"demo\" for the built-in demo controller. Give --port "
                  "several times to run the command on several controllers at once.")},
             {QStringLiteral("-o, --output FILE"),
              QStringLiteral(
                  "read: also save the values as a parameter file, byte for byte what the "
                  "window's \"save parameters\" writes. With several ports FILE must contain "
                  "{port}, which is replaced by the port with /dev/ left out and / turned into "
                  "_ (/dev/ttyUSB0 gives ttyUSB0).")},
             {QStringLiteral("--json"),
              QStringLiteral(
                  "read: print JSON instead of text: per port its name, status, version and "
                  "the parameters with row, name, address, text, value, unit and the raw "
                  "device word (and the boxes of the check-box rows). One object for one port, "
                  "an array for several.")},
             {QStringLiteral("--dry-run"),
              QStringLiteral("write: stop after printing the table of what would change.")},
             {QStringLiteral("--interval MS"),
              QStringLiteral("monitor: milliseconds between lines, at least 10; 1000 if not "
                             "given.")},
             {QStringLiteral("--timeout S"),
              QStringLiteral(
                  "Ends the whole run after S seconds. Ports not done by then end with exit "
                  "status 3; monitor ends normally. Without it, read and write end when done "
                  "or when a controller is found silent.")},
             {QStringLiteral("-h, --help"), QStringLiteral("Prints this text.")},
             {QStringLiteral("-v, --version"), QStringLiteral("Prints the version.")},
         }},
        {QStringLiteral("SEVERAL PORTS"),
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
        {QStringLiteral("EXIT STATUS"),
         {},
         {
             {QStringLiteral("0"), QStringLiteral("Done: every value read, or every value "
                                                  "written and confirmed.")},
             {QStringLiteral("1"), QStringLiteral("A value was not confirmed by the controller, "
                                                  "or the output file could not be saved.")},
             {QStringLiteral("2"),
              QStringLiteral("Usage error, or a line of the file failed the check. Nothing "
                             "was sent.")},
             {QStringLiteral("3"), QStringLiteral("A controller did not answer, or --timeout "
                                                  "ended the run first.")},
             {QStringLiteral("4"), QStringLiteral("A port could not be opened, or went away "
                                                  "during the run.")},
             {QStringLiteral("130"), QStringLiteral("read or write interrupted with Ctrl+C.")},
         }},
        {QStringLiteral("EXAMPLES"),
         {},
         {
             {QStringLiteral("velto-cli read --port /dev/ttyUSB0"),
              QStringLiteral("Lists the controller's values.")},
             {QStringLiteral("velto-cli read --port 1 --port 2 -o 'saved-{port}.txt'"),
              QStringLiteral("Saves the values of the first two ports of the machine, one file "
                             "each.")},
             {QStringLiteral("velto-cli write machine.txt --port /dev/ttyUSB0 --dry-run"),
              QStringLiteral("Shows what the file would change.")},
             {QStringLiteral("velto-cli monitor --port demo --interval 200 > trend.csv"),
              QStringLiteral("Records the demo controller's live values until Ctrl+C.")},
         }},
    };
}

QStringList Wrapped(const QString& text, int indent) {
    QStringList lines;
    const QString margin(indent, QLatin1Char(' '));
    for (const QString& paragraph : text.split(QStringLiteral("\n\n"))) {
        if (!lines.isEmpty()) {
            lines.append(QString());
        }
        for (const QString& given : paragraph.split(QLatin1Char('\n'))) {
            QString line;
            for (const QString& word : given.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (!line.isEmpty() && indent + line.size() + 1 + word.size() > kWidth) {
                    lines.append(margin + line);
                    line.clear();
                }
                line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
            }
            lines.append(margin + line);
        }
    }
    return lines;
}

// Text for roff: backslashes and minus signs escaped, no line taken for a request.
QString Roff(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    escaped.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    QStringList lines = escaped.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\''))) {
            line.prepend(QStringLiteral("\\&"));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString RoffParagraphs(const QString& text) {
    QString out;
    for (const QString& paragraph : text.split(QStringLiteral("\n\n"))) {
        out += QStringLiteral(".PP\n") + Roff(paragraph) + QLatin1Char('\n');
    }
    return out;
}

}  // namespace

QString HelpText() {
    QStringList lines{kName + QStringLiteral(" - ") + kPurpose};
    for (const Section& section : Sections()) {
        lines.append(QString());
        lines.append(section.title);
        if (!section.text.isEmpty()) {
            lines.append(Wrapped(section.text, kIndent));
        }
        for (const Entry& entry : section.entries) {
            lines.append(QString(kIndent, QLatin1Char(' ')) + entry.term);
            lines.append(Wrapped(entry.text, 2 * kIndent));
        }
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString ManPage() {
    QString page = QStringLiteral(
                       ".TH VELTO\\-CLI 1 \"\" \"Velto Configurator\" \"User Commands\"\n"
                       ".SH NAME\n") +
                   Roff(kName) + QStringLiteral(" \\- ") + Roff(kPurpose) + QLatin1Char('\n');
    for (const Section& section : Sections()) {
        page += QStringLiteral(".SH ") + section.title + QLatin1Char('\n');
        if (section.title == QLatin1String("SYNOPSIS")) {
            // One command per line, as written.
            page += QStringLiteral(".nf\n") + Roff(section.text) + QStringLiteral("\n.fi\n");
        } else if (!section.text.isEmpty()) {
            page += RoffParagraphs(section.text);
        }
        for (const Entry& entry : section.entries) {
            page += QStringLiteral(".TP\n.B ") + Roff(entry.term) + QLatin1Char('\n');
            const QString body = RoffParagraphs(entry.text);
            // The first paragraph belongs to the tag; later ones are indented with it.
            page += body.mid(4).replace(QStringLiteral(".PP\n"), QStringLiteral(".IP\n"));
        }
    }
    return page;
}
