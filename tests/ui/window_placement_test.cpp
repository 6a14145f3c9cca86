// Windows on a screen smaller than they are: run on a virtual screen of 512 x 384 pixels (a
// 1024 x 768 screen at a scale of 2), lower than the fixed-size main window.

#include "ui/window_placement.h"
#include "support/own_settings.h"
#include "ui/link_monitor_entry.h"
#include "ui/link_monitor_window.h"
#include "window_fixture.h"

#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

struct ClampCase {
    QRect frame;
    QRect expected;
};

TEST(WindowPlacement, ClampedToShrinksWhatIsLargerAndMovesWhatStandsOutside) {
    const QRect area(0, 30, 1000, 700);
    const ClampCase cases[] = {
        {{100, 100, 300, 200}, {100, 100, 300, 200}},  // inside: untouched
        {{100, -34, 300, 200}, {100, 30, 300, 200}},   // title bar above the area
        {{900, 600, 300, 200}, {700, 530, 300, 200}},  // beyond the right and bottom edges
        {{-50, 100, 1080, 720}, {0, 30, 1000, 700}},   // larger than the area both ways
        {{200, 100, 1200, 100}, {0, 100, 1000, 100}},  // wider only
    };
    for (const ClampCase& c : cases) {
        EXPECT_EQ(ClampedTo(c.frame, area), c.expected) << c.frame.x() << "," << c.frame.y();
    }
}

TEST(WindowPlacement, BesideGoesRightThenLeftThenWhereItCoversLeast) {
    const QRect area(0, 0, 1920, 1040);
    const QSize size(600, 400);
    // Room on the right.
    EXPECT_EQ(Beside({100, 50, 900, 900}, size, area, 8), QRect(1008, 50, 600, 400));
    // None on the right, room on the left.
    EXPECT_EQ(Beside({1000, 50, 900, 900}, size, area, 8), QRect(392, 50, 600, 400));
    // Room on neither side: the right has more, and the window stays whole on the area.
    EXPECT_EQ(Beside({300, 700, 1300, 300}, size, area, 8), QRect(1320, 640, 600, 400));
}

class SmallScreen : public Window {
protected:
    QRect Area() const { return window_->screen()->availableGeometry(); }
    OwnSettings settings_;
};

TEST_F(SmallScreen, TheMainWindowFitsAndEveryBoxCanBeScrolledTo) {
    ASSERT_LT(Area().height(), Px(7341.785));
    EXPECT_TRUE(Area().contains(window_->frameGeometry())) << window_->frameGeometry().height();
    auto* scroll = window_->findChild<QScrollArea*>("mainScrollArea");
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(window_->menuBar()->isVisible());

    // A box at the bottom right of the last page: scrolled into view, it is seen whole.
    window_->TabStrip()->setCurrentIndex(2);
    QWidget* far = W().Parameter[17];
    scroll->ensureWidgetVisible(far);
    const QRect inViewport(far->mapTo(scroll->viewport(), QPoint()), far->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(inViewport));
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
}

TEST_F(SmallScreen, TheLinkMonitorOpensWholeWhateverSizeItRemembers) {
    LinkMonitorWindow& monitor = window_->MonitorEntry().Window();
    monitor.resize(1080, 720);
    monitor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&monitor));
    EXPECT_TRUE(Area().contains(monitor.frameGeometry()));
    monitor.close();
}

}  // namespace
