// velto-cli: reads, writes and watches QX57 controllers from a script, several at once.

#include "cli/cli_help.h"
#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "version.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velto-cli"));

    const ParsedArguments parsed = ParseArguments(QCoreApplication::arguments());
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
