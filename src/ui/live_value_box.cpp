/*
 * Fills the area being painted with the parent's window brush first, so the opaque-paint flag
 * holds.
 */
#include "ui/live_value_box.h"

#include <QPaintEvent>
#include <QPainter>

LiveValueBox::LiveValueBox(QWidget* parent) : QLineEdit(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LiveValueBox::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), parentWidget()->palette().window());
    }
    QLineEdit::paintEvent(event);
}
