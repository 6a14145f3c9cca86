#pragma once

#include "ui/change_guard.h"
#include "ui/coalesced_call.h"

#include <QDialog>

#include <functional>

class ControllerModel;
class PortControl;
class QLabel;
class QPushButton;

// The question before quitting or closing the port throws away changes the controller has not
// confirmed: "wait" (the default), "discard" or "cancel". It is window-modal over the main
// window and does not block its caller: the action goes ahead later, once the user discards
// the changes or the controller has confirmed them. Escape and the close box are "cancel".
// It also adds the changes a lost port cost to the message that reports it.
class ChangeGuardDialog final : public QDialog, private GuardCaptions {
    Q_OBJECT
public:
    ChangeGuardDialog(ControllerModel& model, PortControl& ports, QWidget& over);

    // Whether action may go ahead now. When it would throw changes away, the question is shown
    // instead, false is returned, and goAhead runs once the question allows the action; calls
    // made while goAhead runs are allowed.
    bool Allows(GuardedAction action, std::function<void()> goAhead);

    QLabel* Question() const { return question_; }
    QLabel* ProgressLine() const { return progress_; }
    QPushButton* WaitButton() const { return wait_; }
    QPushButton* DiscardButton() const { return discard_; }
    QPushButton* CancelButton() const { return cancel_; }

private:
    QString RowCaption(int row) const override;
    QString BoxCaption(Bitmap bitmap, int n) const override;
    // Shows the question as it stands, or ends it.
    void Refresh();
    // While the question is open.
    void RefreshSoon() {
        if (isVisible()) {
            refreshSoon_.Request();
        }
    }
    void Ended(int result);

    const ControllerModel& model_;
    PortControl& ports_;
    ChangeGuard guard_;
    std::function<void()> goAhead_;
    bool passing_ = false;
    CoalescedCall refreshSoon_{this, [this] {
                                   if (isVisible()) {
                                       Refresh();
                                   }
                               }};
    QLabel* question_;
    QLabel* progress_;
    QPushButton* wait_;
    QPushButton* discard_;
    QPushButton* cancel_;
};
