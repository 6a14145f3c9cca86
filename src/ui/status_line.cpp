#include "ui/status_line.h"

#include "ui/language.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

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
    if (oneLineHeight_ < 0) {
        oneLineHeight_ = height();
    }
    if (address_.isEmpty()) {
        setText(caption);
        setToolTip(QString());
        resize(width(), oneLineHeight_);
        return;
    }
    // The caption alone takes what room there is before the captions to its right; the address
    // below it gets the same room.
    const QFontMetrics metrics = fontMetrics();
    const int room = rightEdge_ - x();
    const QString address = metrics.elidedText(address_, Qt::ElideMiddle, room);
    setText(caption + QLatin1Char('\n') + address);
    setToolTip(address == address_ ? QString() : address_);
    resize(width(), std::max(oneLineHeight_, sizeHint().height()));
}
