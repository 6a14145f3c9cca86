#include "ui/status_line.h"

#include "ui/language.h"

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
    if ((event->type() == QEvent::FontChange && !address_.isEmpty()) ||
        event->type() == QEvent::LanguageChange) {
        LayOut();
    }
}

void StatusLine::LayOut() {
    // The link hands over its captions in English; the line shows them in the window's language.
    const QString caption = Translated("StatusLine", caption_);
    if (address_.isEmpty()) {
        setText(caption);
        setToolTip(QString());
        return;
    }
    const QString shown = caption + QLatin1Char(' ');
    const QFontMetrics metrics = fontMetrics();
    const int room = rightEdge_ - x() - metrics.horizontalAdvance(shown);
    const QString text = shown + metrics.elidedText(address_, Qt::ElideMiddle, room);
    setText(text);
    setToolTip(text.endsWith(address_) ? QString() : address_);
}
