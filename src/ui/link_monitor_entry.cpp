#include "ui/link_monitor_entry.h"

#include "protocol/link_events.h"
#include "ui/language.h"
#include "ui/link_monitor_window.h"
#include "ui/window_front.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QScreen>

#include <algorithm>

namespace {

// The first time, the monitor opens beside the main window rather than over it.
constexpr int kGapPixels = 8;

}  // namespace

LinkMonitorEntry::LinkMonitorEntry(QMenu& menu, const ParamTable& params, LinkEvents& events,
                                   const QWidget& beside)
    : params_(params), events_(events), beside_(beside), monitor_(params) {
    events_.Add(monitor_);
    QAction* action = menu.addAction(QString());
    SetTranslatedText(action, "LinkMonitor",
                      QStringLiteral(QT_TRANSLATE_NOOP("LinkMonitor", "link monitor...")));
    action->setObjectName(QStringLiteral("mnuLinkMonitor"));
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    connect(action, &QAction::triggered, this, [this] { BringToFront(Window()); });
}

LinkMonitorEntry::~LinkMonitorEntry() {
    events_.Remove(monitor_);
    delete window_;
}

LinkMonitorWindow& LinkMonitorEntry::Window() {
    if (window_ == nullptr) {
        // Not a child of the main window: it stays a window of its own, neither modal nor
        // always on top of the main window.
        window_ = new LinkMonitorWindow(monitor_, params_, events_);
        window_->setAttribute(Qt::WA_QuitOnClose, false);
        CloseOnEscape(*window_);
        if (!window_->Placed()) {
            QRect place(beside_.frameGeometry().topRight() + QPoint(kGapPixels, 0),
                        window_->size());
            // On a narrow screen it goes as far right as the screen allows.
            if (const QScreen* screen = beside_.screen()) {
                const QRect area = screen->availableGeometry();
                place.moveRight(std::min(place.right(), area.right()));
                place.moveLeft(std::max(place.left(), area.left()));
            }
            window_->move(place.topLeft());
        }
    }
    return *window_;
}
