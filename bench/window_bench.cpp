/*
 * WholeProgram shows the real main window and registers itself as a link observer, counting bytes
 * and answered exchanges from link events. RunUntil spins a nested event loop that OnLinkEvent
 * ends when a frame goes out and the condition holds, with a timer as backstop.
 */
#include "bench/window_bench.h"

#include "protocol/link_events.h"
#include "ui/link_monitor_entry.h"
#include "ui/link_monitor_window.h"

#include <QAction>
#include <QEventLoop>
#include <QTabWidget>
#include <QTimer>

WholeProgram::WholeProgram() {
    window.show();
    window.Ports().Events().Add(*this);
}

WholeProgram::~WholeProgram() {
    // The observer is removed before Shutdown, so events raised there do not reach this object.
    window.Ports().Events().Remove(*this);
    window.Ports().Shutdown();
}

void WholeProgram::OpenMonitor(int part) {
    window.Action("mnuLinkMonitor")->trigger();
    LinkMonitorWindow& monitor = window.MonitorEntry().Window();
    monitor.Parts()->setCurrentIndex(part);
}

void WholeProgram::CloseMonitor() {
    window.MonitorEntry().Window().close();
}

bool WholeProgram::Open(const QString& device) {
    window.Ports().OpenOtherPort(device);
    return window.Ports().IsOpen();
}

quint64 WholeProgram::TrafficLines() {
    return window.MonitorEntry().Monitor().traffic.Added();
}

bool WholeProgram::AllRead() const {
    return EveryRowRead(window.Model().Rows());
}

void WholeProgram::OnLinkEvent(const LinkEvent& event) {
    // Bytes of every event count, frames out and replies in alike.
    bytes += event.bytes.size();
    if (event.kind == LinkEventKind::ReplyIn && event.reply == ReplyKind::Answer) {
        ++exchanges;
    }
    // A frame goes out once the reply before it has been shown.
    if (event.kind == LinkEventKind::FrameOut && done_ && done_()) {
        quit_();
    }
}

bool WholeProgram::RunUntil(const std::function<bool()>& done, int timeoutMs) {
    QEventLoop loop;
    done_ = done;
    quit_ = [&loop] { loop.quit(); };
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // When the condition already holds, no loop runs; the result is checked again afterwards, so a
    // timeout gives false.
    if (!done()) {
        loop.exec();
    }
    done_ = nullptr;
    return done();
}

void WholeProgram::RunFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
