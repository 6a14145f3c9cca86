/*
 * Holds back live values: SetText stores the newest text per slot, shows it at once while the
 * single-shot timer is idle and then starts it, and otherwise marks the slot pending for
 * ShowPending. One timer serves all slots, so a value shown in one field delays the others too.
 */
#include "ui/live_fields.h"

#include <QLineEdit>

LiveFields::LiveFields(std::function<QLineEdit*(int)> box) : box_(std::move(box)) {
    timer_.setSingleShot(true);
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { ShowPending(); });
}

void LiveFields::SetText(int index, const QString& text) {
    // index must be a row that LiveSlot maps to a slot.
    const std::size_t slot = *LiveSlot(index);
    text_[slot] = text;
    if (timer_.isActive() && !text.isEmpty()) {
        pending_[slot] = true;
        return;
    }
    if (Show(slot) && !text.isEmpty()) {
        timer_.start();
    }
}

QString LiveFields::Text(int index) const {
    return text_[*LiveSlot(index)];
}

bool LiveFields::Show(std::size_t slot) {
    pending_[slot] = false;
    QLineEdit* box = box_(kLiveRows[slot]);
    // The same value again is laid out and painted again by a line edit.
    if (box == nullptr || box->text() == text_[slot]) {
        return false;
    }
    box->setText(text_[slot]);
    box->setCursorPosition(0);
    return true;
}

void LiveFields::ShowPending() {
    bool shown = false;
    for (std::size_t slot = 0; slot < pending_.size(); ++slot) {
        if (pending_[slot] && Show(slot)) {
            shown = true;
        }
    }
    // Quiet fields let the timer lapse, so the next value shows at once.
    if (shown) {
        timer_.start();
    }
}
