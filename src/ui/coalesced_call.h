#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <utility>

// A call made once the event loop comes round, however often it was asked for before: one reply
// of the controller changes several things of the model at once, and the handling of the reply
// is over before the call runs.
class CoalescedCall {
public:
    CoalescedCall(QObject* context, std::function<void()> call)
        : context_(context), call_(std::move(call)) {}

    void Request() {
        if (due_) {
            return;
        }
        due_ = true;
        QMetaObject::invokeMethod(
            context_,
            [this] {
                due_ = false;
                call_();
            },
            Qt::QueuedConnection);
    }

private:
    QObject* context_;
    std::function<void()> call_;
    bool due_ = false;
};
