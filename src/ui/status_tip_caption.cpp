#include "ui/status_tip_caption.h"

#include <QEvent>
#include <QLabel>
#include <QStatusTipEvent>
#include <QWidget>

StatusTipCaption::StatusTipCaption(QWidget* window, QLabel* caption)
    : QObject(window), caption_(caption) {
    window->installEventFilter(this);
}

bool StatusTipCaption::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::StatusTip) {
        return QObject::eventFilter(watched, event);
    }
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    // A caption set while the tip was shown (the cycle's or the port control's) stays.
    const bool showingTip = !shownTip_.isEmpty() && caption_->text() == shownTip_;
    if (!showingTip) {
        hidden_ = caption_->text();
    }
    caption_->setText(tip.isEmpty() ? hidden_ : tip);
    shownTip_ = tip;
    return true;
}
