/*
 * Shows the controller picture in a thin plain box sized to the image, taking focus on click and
 * emitting each pressed mouse button.
 */
#include "ui/controller_picture.h"

#include <QMouseEvent>

ControllerPicture::ControllerPicture(QWidget* parent) : QLabel(parent) {
    setPixmap(QPixmap(QStringLiteral(":/velto/controller.png")));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::ClickFocus);
    adjustSize();
}

void ControllerPicture::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button());
    QLabel::mousePressEvent(event);
}
