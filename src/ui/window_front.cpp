/*
 * Brings a window back to the user by clearing only its minimised flag, then showing, raising and
 * activating it; Escape, as a window-wide shortcut, closes it.
 */
#include "ui/window_front.h"

#include <QShortcut>
#include <QWidget>

void BringToFront(QWidget& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

void CloseOnEscape(QWidget& window) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}
