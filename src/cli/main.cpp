// velto-cli: reads, writes and watches QX57 controllers from a script, several at once.

#include "cli/cli_help.h"
#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "version.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {

QStringList Arguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

// The report lays out text, which takes a QGuiApplication; it needs no display, so it gets
// the offscreen platform unless one is named.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char* argv[], bool report) {
    if (!report) {
        return std::make_unique<QCoreApplication>(argc, argv);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int main(int argc, char* argv[]) {
    const ParsedArguments parsed = ParseArguments(Arguments(argc, argv));
    const bool report = parsed.options && parsed.options->command == Command::Report;
    const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv, report);
    QCoreApplication::setApplicationName(QStringLiteral("velto-cli"));

    if (parsed.help) {
        std::fputs(qPrintable(HelpText()), stdout);
        return 0;
    }
    if (parsed.version) {
        std::printf("velto-cli %s\n", kVeltoVersion);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "velto-cli: %s\nTry 'velto-cli --help'.\n", qPrintable(parsed.error));
        return static_cast<int>(ExitStatus::BadInput);
    }
    return static_cast<int>(RunCommand(*parsed.options));
}
