/*
 * Keeps windows whole on the available area of their screen. An application-wide event filter,
 * owned by the main window, catches each Show of a top-level window other than the main window,
 * popups, tooltips and splash screens, and moves it there, shrinking it only where it is too
 * large. Two dynamic properties carry state from one show to the next: PlaceBesideMain sets one to
 * ask for a place beside the main window, and the filter sets the other on the first placement, so
 * only that first show goes beside. ClampedTo and Beside are the plain geometry used by the filter
 * and by FitOnScreen.
 */
#include "ui/window_placement.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

// Set by PlaceBesideMain and read by the keeper; the next one is set by the keeper on a window's
// first placement.
constexpr char kBesideProperty[] = "veltoBesideMain";
constexpr char kPlacedProperty[] = "veltoPlaced";
// Pixels left free between the main window's frame and a window placed beside it.
constexpr int kGapPixels = 8;

// The screen's area without task bars and docks, from the primary screen when the window has none
// yet; an empty rect when there is no screen, which every caller takes as leaving the window
// alone.
QRect AvailableArea(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The frame around a window; before the window system has drawn one, that of the main window.
QSize FrameMargins(const QWidget& window, const QWidget* main) {
    // Frame geometry less client geometry gives the decoration's total width and height, e.g. a
    // 1016x790 frame around a 1000x760 client gives 16x30.
    const QSize own = window.frameGeometry().size() - window.geometry().size();
    if (!own.isEmpty() || main == nullptr) {
        return own;
    }
    return main->frameGeometry().size() - main->geometry().size();
}

class WindowKeeper final : public QObject {
public:
    // A child of main, so it is deleted with the main window; main_ is a QPointer and reads null
    // if main goes first.
    explicit WindowKeeper(QWidget& main) : QObject(&main), main_(&main) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only Show events of widgets go on; isWidgetType makes the static_cast below valid.
        if (event->type() != QEvent::Show || !watched->isWidgetType()) {
            return false;
        }
        auto* window = static_cast<QWidget*>(watched);
        const Qt::WindowType type = window->windowType();
        // Child widgets and the main window are skipped, as are the popup, tooltip and splash
        // kinds; returning false lets every Show event still reach its window.
        if (!window->isWindow() || window == main_ || type == Qt::Popup || type == Qt::ToolTip ||
            type == Qt::SplashScreen) {
            return false;
        }
        Place(*window);
        return false;
    }

private:
    // Works on the outer frame, so the title bar stays on screen too: a 600x400 client with 8x30
    // margins is a 608x430 frame at pos(), which for a window already includes the frame.
    void Place(QWidget& window) {
        const QRect area = AvailableArea(window);
        if (area.isEmpty()) {
            return;
        }
        const QSize margins = FrameMargins(window, main_);
        QRect frame(window.pos(), window.size() + margins);
        // Beside only on the first show of a marked window and only while main exists; later shows
        // keep the window where it was, just clamped.
        if (window.property(kBesideProperty).toBool() &&
            !window.property(kPlacedProperty).toBool() && main_ != nullptr) {
            frame = Beside(main_->frameGeometry(), frame.size(), area, kGapPixels);
        }
        // Set before clamping, so a hidden and reshown window is never sent beside main again.
        window.setProperty(kPlacedProperty, true);
        const QRect clamped = ClampedTo(frame, area);
        // Resizes only when the clamp shrank the frame, taking the margins back off to get the
        // client size.
        if (clamped.size() != frame.size()) {
            window.resize(clamped.size() - margins);
        }
        window.move(clamped.topLeft());
    }

    QPointer<QWidget> main_;
};

}  // namespace

QRect ClampedTo(const QRect& frame, const QRect& area) {
    // The size is bounded first, so each std::clamp below has a lower bound not above its upper
    // one; the +1 follows from QRect's right() being left + width - 1. E.g. area 0..1919 and a
    // 300-wide frame at 1800 end at 1919 - 300 + 1 = 1620.
    QRect clamped(frame.topLeft(), frame.size().boundedTo(area.size()));
    clamped.moveLeft(std::clamp(clamped.left(), area.left(), area.right() - clamped.width() + 1));
    clamped.moveTop(std::clamp(clamped.top(), area.top(), area.bottom() - clamped.height() + 1));
    return clamped;
}

QRect Beside(const QRect& anchor, const QSize& size, const QRect& area, int gap) {
    // With an anchor spanning 100..899, gap 8 and width 400, right starts at 908 and left at 100 -
    // 8 - 400 = -308, ending at 91 with pixels 92..99 free.
    QRect right(QPoint(anchor.right() + 1 + gap, anchor.top()), size);
    QRect left(QPoint(anchor.left() - gap - size.width(), anchor.top()), size);
    if (right.right() <= area.right()) {
        return ClampedTo(right, area);
    }
    if (left.left() >= area.left()) {
        return ClampedTo(left, area);
    }
    // No room on either side: the side with more room, so the least of the anchor is covered.
    const int roomRight = area.right() - anchor.right();
    const int roomLeft = anchor.left() - area.left();
    return ClampedTo(roomRight >= roomLeft ? right : left, area);
}

void FitOnScreen(QMainWindow& window) {
    // Before the window is shown the window manager's frame is not known: the style's title bar
    // and frame stand in, as for the window's fixed size.
    const int border = window.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    // E.g. a frame width of 4 and a title bar of 22 give a decoration of 8 by 30.
    const QSize decoration(2 * border,
                           window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
    const QRect area = AvailableArea(window);
    if (area.isEmpty()) {
        return;
    }
    const QSize outer = window.size() + decoration;
    // Only a window too wide or too tall for the area gets the scroll area; one that fits keeps
    // its central widget and is only centred.
    if (outer.width() > area.width() || outer.height() > area.height()) {
        // The scroll area, a child of the window, takes over the former central widget; the fixed
        // size is then bounded to the area less the decoration, so the framed window fits.
        QWidget* content = window.takeCentralWidget();
        auto* scroll = new QScrollArea(&window);
        scroll->setObjectName(QStringLiteral("mainScrollArea"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(content);
        window.setCentralWidget(scroll);
        window.setFixedSize(window.size().boundedTo(area.size() - decoration));
    }
    const QRect frame(QPoint(), window.size() + decoration);
    // Translating by the difference of the centres centres the frame in the area; ClampedTo then
    // keeps its top-left inside the area.
    const QRect centred = ClampedTo(frame.translated(area.center() - frame.center()), area);
    window.move(centred.topLeft());
}

void KeepWindowsOnScreen(QWidget& main) {
    qApp->installEventFilter(new WindowKeeper(main));
}

void PlaceBesideMain(QWidget& window) {
    // Only marks the window; the keeper reads the mark on its first show, so this must come before
    // that show.
    window.setProperty(kBesideProperty, true);
}
