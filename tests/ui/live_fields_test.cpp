#include "ui/live_fields.h"

#include "support/paint_counter.h"

#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// The controller repeats the set distance at every poll. A value the field shows already is
// neither laid out nor painted again, and holds nothing up: the next change shows at once.
TEST(LiveFields, TheSameValueAgainTouchesNothing) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    LiveFields live([&](int index) { return index == kRowSetDistance ? box : nullptr; });
    live.SetText(kRowSetDistance, QStringLiteral("1.49"));
    EXPECT_EQ(box->text(), QStringLiteral("1.49"));
    PaintCounter counter;
    QTest::qWait(20);
    box->installEventFilter(&counter);

    // Longer than the interval in which a change waits, so a waiting value would be shown.
    for (int poll = 0; poll < 40; ++poll) {
        live.SetText(kRowSetDistance, QStringLiteral("1.49"));
        QTest::qWait(5);
    }
    EXPECT_EQ(counter.paints, 0);

    live.SetText(kRowSetDistance, QStringLiteral("1.50"));
    EXPECT_EQ(box->text(), QStringLiteral("1.50"));
    EXPECT_EQ(live.Text(kRowSetDistance), QStringLiteral("1.50"));
}
