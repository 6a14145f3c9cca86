#pragma once

#include "monitor/link_monitor.h"

#include <QObject>

#include <memory>

class LinkEvents;
class LinkMonitorWindow;
class QAction;
class QMenu;
class QWidget;

// "link monitor..." (Ctrl+M) in the Communication menu. It watches the line from the start,
// so the figures count from the port's opening whenever the window is first opened, and makes
// the window the first time it is asked for. Its one owner is the main window, which ends it
// before the port control whose events it follows; the window opens beside the main window.
class LinkMonitorEntry final : public QObject {
    Q_OBJECT
public:
    LinkMonitorEntry(QMenu& menu, const ParamTable& params, LinkEvents& events,
                     const QWidget& beside);
    ~LinkMonitorEntry() override;

    LinkMonitor& Monitor() { return monitor_; }
    // The window, made when first needed.
    LinkMonitorWindow& Window();

private:
    const ParamTable& params_;
    LinkEvents& events_;
    const QWidget& beside_;
    LinkMonitor monitor_;
    LinkMonitorWindow* window_ = nullptr;
};
