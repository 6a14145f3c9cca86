#include "ui/status_line.h"

#include <QEvent>
#include <QFontMetrics>

void StatusLine::Show(const QString& caption, const QString& address, int rightEdge) {
    caption_ = caption;
    address_ = address;
    rightEdge_ = rightEdge;
    LayOut();
}

void StatusLine::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && !address_.isEmpty()) {
        LayOut();
    }
}

void StatusLine::LayOut() {
    if (address_.isEmpty()) {
        setText(caption_);
        setToolTip(QString());
        return;
    }
    const QString shown = caption_ + QLatin1Char(' ');
    const QFontMetrics metrics = fontMetrics();
    const int room = rightEdge_ - x() - metrics.horizontalAdvance(shown);
    const QString text = shown + metrics.elidedText(address_, Qt::ElideMiddle, room);
    setText(text);
    setToolTip(text.endsWith(address_) ? QString() : address_);
}
