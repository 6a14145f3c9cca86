#include "params/param_defs.h"
#include "serial/qt_serial_port.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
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

    QtSerialPort serial;
    frmConfigurator window(ParamDefs(), serial);
    window.show();
    return QApplication::exec();
}
