#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

// Ctrl+C (SIGINT) and SIGTERM as an event of the event loop: the signal handler only writes a
// byte to a socket, and the notifier calls back on the loop's own stack. While one exists,
// the signals no longer end the process at once.
class InterruptNotifier {
public:
    explicit InterruptNotifier(std::function<void()> onInterrupt);
    InterruptNotifier(const InterruptNotifier&) = delete;
    InterruptNotifier& operator=(const InterruptNotifier&) = delete;
    ~InterruptNotifier();

private:
    std::function<void()> onInterrupt_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
