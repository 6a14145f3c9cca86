// Starts a window and reports its first paint, then quits: "velto" for the main window as
// the program builds it, "bare" for an empty QMainWindow of the same size.

#include "serial/qt_serial_port.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

class FirstPaint final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !reported_) {
            reported_ = true;
            std::printf("painted\n");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velto Configurator"));
    const bool bare = argc > 1 && std::strcmp(argv[1], "bare") == 0;
    FirstPaint firstPaint;
    QtSerialPort serial;
    std::unique_ptr<QMainWindow> window;
    if (bare) {
        // The least a real window has: a menu, a line of text and the serial port list.
        window = std::make_unique<QMainWindow>();
        window->menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("quit"));
        window->setCentralWidget(new QLabel(QStringLiteral("no device connected")));
        window->resize(455, 490);
        serial.RescanPorts();
    } else {
        window = std::make_unique<frmConfigurator>(serial);
    }
    window->installEventFilter(&firstPaint);
    window->show();
    return QApplication::exec();
}
