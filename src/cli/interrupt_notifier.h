#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

// Ctrl+C (SIGINT) and SIGTERM as an event of the event loop: the signal handler only writes
// the signal's number to a socket, and the notifier calls back with it on the loop's own
// stack. While one exists, the signals no longer end the process at once.
class InterruptNotifier {
public:
    explicit InterruptNotifier(std::function<void(int signal)> onInterrupt);
    InterruptNotifier(const InterruptNotifier&) = delete;
    InterruptNotifier& operator=(const InterruptNotifier&) = delete;
    ~InterruptNotifier();

private:
    std::function<void(int signal)> onInterrupt_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
