#include "ui/fonts.h"
#include "params/conversions.h"
#include "params/number_text.h"
#include "window_fixture.h"

#include <QFontInfo>
#include <QStyleOptionButton>

#include <cmath>

namespace {

int CursorX(QLineEdit* box, const QString& text, int position) {
    box->setText(text);
    box->setCursorPosition(position);
    box->grab();  // the line edit scrolls its text to the cursor while it paints
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

// Whether box shows text whole: scrolled to its end, the text still begins inside the box.
bool ShowsWhole(QLineEdit* box, const QString& text) {
    // Where the text area begins: a text too long for any box, scrolled to its start.
    const int left = CursorX(box, QString(40, u'0'), 0);
    return CursorX(box, text, static_cast<int>(text.size())) -
               box->fontMetrics().horizontalAdvance(text) >=
           left;
}

bool ShowsWhole(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    return box->fontMetrics().horizontalAdvance(box->text()) <= room.width();
}

// The widest text a row can show: every device word within its limits, as the field shows it.
QString WidestText(const ParamDef& row, const QFontMetrics& metrics) {
    QString widest;
    const auto first = static_cast<int>(std::ceil(row.MinValue * row.Factor));
    const auto last = static_cast<int>(std::floor(row.MaxValue * row.Factor));
    for (int word = first; word <= last; ++word) {
        float received = static_cast<float>(word < 0 ? word + 65536 : word);
        const QString text = DisplayText(Klarschrift(row, received));
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest)) {
            widest = text;
        }
    }
    return widest;
}

}  // namespace

TEST(DesignFonts, WindowsFontsAreDrawnInFreeFontsOfTheirWidths) {
    const std::pair<QString, QString> cases[] = {
        {kMsSansSerif, "Liberation Sans"},
        {kArial, "Liberation Sans"},
        {kComicSansMs, "Comic Neue"},
    };
    for (const auto& [windows, free] : cases) {
        EXPECT_EQ(QFontInfo(DesignFont(windows, 8.25)).family(), free) << windows.toStdString();
    }
    EXPECT_EQ(QFontInfo(DesignFont(kMsSansSerif, 14, true)).bold(), true);
}

TEST_F(Window, EveryValueOfARowFitsItsBox) {
    for (const QLocale& locale : {ScopedLocale::English(), ScopedLocale::German()}) {
        const ScopedLocale scoped(locale);
        for (int i = 1; i < kParamCount; ++i) {
            // 12 and 22 lie outside the window; 16 holds the serial number.
            if (Box(i) == nullptr || i == kRowReserve || i == kRowErrorCount ||
                i == kRowSerialNumber) {
                continue;
            }
            const QString widest = WidestText(Rows()[i], Box(i)->fontMetrics());
            EXPECT_TRUE(ShowsWhole(Box(i), widest))
                << "row " << i << " " << widest.toStdString() << " " << locale.name().toStdString();
        }
    }
}

TEST_F(Window, VersionAndSerialNumberFitTheirBoxesInTheFullSize) {
    for (const auto& [row, text] :
         {std::pair{kRowVersion, "07364-118"}, {kRowSerialNumber, "65531"}}) {
        EXPECT_EQ(Box(row)->font().pointSizeF(), 14);
        EXPECT_TRUE(Box(row)->font().bold());
        EXPECT_TRUE(ShowsWhole(Box(row), text)) << row;
        EXPECT_GE(Box(row)->height(), QFontMetrics(Box(row)->font()).capHeight()) << row;
    }
    EXPECT_EQ(W().Einheit[4]->font().pointSizeF(), 14);
}

TEST_F(Window, CheckBoxCaptionsFitTheirBoxes) {
    window_->TabStrip()->setCurrentIndex(3);
    for (int n = 0; n < 8; ++n) {
        for (QCheckBox* box : {W().cbOption[n], W().cbInvert[n]}) {
            // The one caption longer than its frame is set a little smaller and shown whole.
            if (box->text() == "Use the external Distance Sensor Input") {
                EXPECT_LT(box->font().pointSizeF(), WindowFont().pointSizeF());
                EXPECT_LE(box->geometry().right(), box->parentWidget()->contentsRect().right());
            }
            EXPECT_TRUE(ShowsWhole(box)) << box->text().toStdString();
        }
        // Captions that fit keep the width of the design.
        EXPECT_NEAR(W().cbInvert[n]->width(), Px(2295), 1) << n;
    }
}
