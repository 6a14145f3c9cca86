/*
 * Turns signals into loop events with a Unix socket pair: the handler writes the signal number as
 * one byte to one end, and a QSocketNotifier on the other end reads it and calls back.
 */
#include "cli/interrupt_notifier.h"

#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace {

// Global because the signal handler cannot reach an object; there is room for one notifier at a
// time.
int gSockets[2] = {-1, -1};

void OnSignal(int signal) {
    const auto byte = static_cast<char>(signal);
    // Nothing to do when the socket is full: an interrupt is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(gSockets[0], &byte, 1);
}

}  // namespace

InterruptNotifier::InterruptNotifier(std::function<void(int signal)> onInterrupt)
    : onInterrupt_(std::move(onInterrupt)) {
    // If the pair cannot be made, no handler is installed and the signals keep their default
    // effect.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSockets) != 0) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(gSockets[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char byte = 0;
        if (::read(gSockets[1], &byte, 1) == 1) {
            // The byte is widened through unsigned char, so a signal number never comes back
            // negative.
            onInterrupt_(static_cast<unsigned char>(byte));
        }
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

InterruptNotifier::~InterruptNotifier() {
    if (!notifier_) {
        return;
    }
    // Default handling comes back before the sockets close, so the handler never writes to a
    // closed descriptor.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    notifier_.reset();
    ::close(gSockets[0]);
    ::close(gSockets[1]);
    gSockets[0] = gSockets[1] = -1;
}
