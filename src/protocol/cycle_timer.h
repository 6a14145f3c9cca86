#pragma once

#include <chrono>
#include <functional>

// The one timer of the communication cycle: a repeating timer whose interval the cycle
// changes while it runs. Tests fire it by hand.
class CycleTimer {
public:
    virtual ~CycleTimer() = default;

    virtual void Start() = 0;  // (re)starts with the current interval
    virtual void Stop() = 0;
    virtual void SetInterval(std::chrono::milliseconds interval) = 0;
    virtual std::chrono::milliseconds Interval() const = 0;
    virtual bool IsActive() const = 0;

    void OnTimeOut(std::function<void()> handler) { handler_ = std::move(handler); }

protected:
    void NotifyTimeOut() {
        if (handler_) {
            handler_();
        }
    }

private:
    std::function<void()> handler_;
};
