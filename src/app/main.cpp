/*
 * Starts the graphical configurator. --help and --version are answered on the console before Qt
 * starts, and without any display setting the program stops with one line. Then QApplication takes
 * Qt's own options, the window's language is settled from the remembered choice or --language, any
 * argument still left is refused, and the main window is shown on a real serial port.
 */
#include "serial/qt_serial_port.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "version.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace {

constexpr char kHelp[] =
    "Usage: velto-configurator [OPTION]...\n"
    "Configure a QX57 distance controller over a serial line.\n"
    "\n"
    "The window opens on the desktop's display. Pick the controller's serial port in the\n"
    "Communication menu, or \"demo controller\" to try the program without one.\n"
    "\n"
    "Options:\n"
    "  -h, --help           show this help and exit\n"
    "  -v, --version        show the version and exit\n"
    "      --language LANG  show the window in LANG (en or de) for this run; the\n"
    "                       Language menu chooses it for every run\n"
    "\n"
    "Qt's own options, such as -platform or -style, are accepted as well.\n";

// Scans the raw argv, before Qt has removed its options, so either spelling anywhere after the
// program name counts, even where it stands as another option's value.
bool Given(int argc, char* argv[], const char* shortName, const char* longName) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], shortName) == 0 || std::strcmp(argv[i], longName) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before any display is needed, so they work on a console and in scripts.
    if (Given(argc, argv, "-h", "--help")) {
        // Exit status 0 for help and version; 1 is used for a missing display and 2 for bad
        // arguments.
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (Given(argc, argv, "-v", "--version")) {
        InitMessages();
        std::printf("velto-configurator %s (%s)\n", kVeltoVersion,
                    ProgramVersion().toUtf8().constData());
        return 0;
    }
    // Without a display Qt would stop with a long platform-plugin trace; one line says more.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fprintf(stderr,
                     "velto-configurator: no graphical display found (DISPLAY and WAYLAND_DISPLAY "
                     "are unset).\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velto Configurator"));
    QGuiApplication::setDesktopFileName(QStringLiteral("velto-configurator"));
    QStringList arguments = QApplication::arguments();
    // The remembered language is the default; --language replaces it here only.
    Language language = RememberedLanguage();
    // Index 0 is the program name, so at > 0 finds a real option; a --language at the end has no
    // code and fails like an unknown code.
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--language")); at > 0) {
        const std::optional<Language> given =
            at + 1 < arguments.size() ? LanguageFromCode(arguments[at + 1]) : std::nullopt;
        if (!given) {
            std::fprintf(stderr, "velto-configurator: --language takes en or de\n");
            return 2;
        }
        language = *given;
        // Removing the option and its code leaves only unrecognised arguments for the check below.
        arguments.remove(at, 2);
    }
    SetLanguage(language);
    // What is left once Qt has taken its own options.
    if (arguments.size() > 1) {
        std::fprintf(stderr,
                     "velto-configurator: unknown argument '%s'\n"
                     "Try 'velto-configurator --help'.\n",
                     arguments.at(1).toLocal8Bit().constData());
        return 2;
    }

    // Declared before the window, so the port it is handed is destroyed after it.
    QtSerialPort serial;
    frmConfigurator window(serial);
    window.show();
    return QApplication::exec();
}
