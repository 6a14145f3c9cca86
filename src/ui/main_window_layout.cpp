// frmConfigurator's geometry: the window's size, the tab pages and where each field stands.

#include "ui/controller_picture.h"
#include "ui/fonts.h"
#include "ui/main_window.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>
#include <QTabBar>

namespace {

constexpr double kCheckFrameHeight = 3210;
// The smallest a check box's caption is set to make it fit its frame.
constexpr double kSmallestCheckPoints = 6.5;

double Top(const QWidget* w) {
    return PixelsToTwipsY(w->y());
}
double Bottom(const QWidget* w) {
    return Top(w) + HeightInTwips(w);
}

// The window's decorations, which its outer size includes. Qt cannot ask the window manager
// before the window is shown, so the style's title-bar height and frame width stand in.
QSize DecorationPixels(const QStyle* style) {
    const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight);
    return {2 * frame, title + 2 * frame};
}

}  // namespace

const std::array<frmConfigurator::Placement, 22>& frmConfigurator::Placements() {
    static const std::array<Placement, 22> placements{{
        {2, &frmConfigurator::frameSensor_, 0, 1},    {20, &frmConfigurator::frameSensor_, 1, 2},
        {13, &frmConfigurator::frameSensor_, 2, 3},   {3, &frmConfigurator::frameSensor_, 3, 4},
        {18, &frmConfigurator::frameIgnition_, 0, 5}, {19, &frmConfigurator::frameIgnition_, 1, 6},
        {23, &frmConfigurator::frameIgnition_, 2, 7}, {26, &frmConfigurator::frameLibo_, 0, 8},
        {25, &frmConfigurator::frameLibo_, 1, 9},     {24, &frmConfigurator::frameLibo_, 2, 10},
        {27, &frmConfigurator::frameLibo_, 3, 11},    {4, &frmConfigurator::framePID_, 0, 12},
        {5, &frmConfigurator::framePID_, 1, 13},      {6, &frmConfigurator::framePID_, 2, 14},
        {7, &frmConfigurator::framePID_, 3, 15},      {11, &frmConfigurator::framePID_, 4, 16},
        {21, &frmConfigurator::framePID_, 5, 17},     {10, &frmConfigurator::frameNVal_, 0, 18},
        {8, &frmConfigurator::frameNVal_, 1, 19},     {9, &frmConfigurator::frameNVal_, 2, 20},
        {1, &frmConfigurator::frameMisc_, 0, 21},     {17, &frmConfigurator::frameMisc_, 1, 22},
    }};
    return placements;
}

QGroupBox* frmConfigurator::FrameOf(int index) const {
    for (const Placement& p : Placements()) {
        if (p.index == index) {
            return this->*p.frame;
        }
    }
    return nullptr;
}

void frmConfigurator::SizeMainWindow() {
    const QSize decoration = DecorationPixels(style());
    const int outerWidth = TwipsToPixelsX(GridSteps(135));
    const int outerHeight = TwipsToPixelsY(GridSteps(145));
    const int menuHeight = menuBar()->sizeHint().height();
    setFixedSize(outerWidth - decoration.width(), outerHeight - decoration.height());
    const double clientWidth = PixelsToTwipsX(width());
    const double clientHeight = PixelsToTwipsY(height() - menuHeight);
    client_->setFixedSize(width(), height() - menuHeight);

    const double pictureWidth = WidthInTwips(picAR_);
    const double pictureHeight = HeightInTwips(picAR_);
    const double stripWidth = clientWidth - GridSteps(4);
    const double stripHeight = clientHeight - GridSteps(4) - pictureHeight;
    const double stripLeft = (clientWidth - stripWidth) / 2;
    const double stripTop = clientHeight - stripHeight - GridSteps(2);
    const double tabsHeight = PixelsToTwipsY(tabBar_->sizeHint().height());
    tabBar_->setGeometry(TwipsRect(stripLeft, stripTop, stripWidth, tabsHeight));
    tabPanel_->setGeometry(
        TwipsRect(stripLeft, stripTop + tabsHeight, stripWidth, stripHeight - tabsHeight));
    PlaceTwips(picAR_, stripWidth - pictureWidth + GridSteps(2), GridSteps(2));
}

void frmConfigurator::ShowTab(int page) {
    for (QFrame* frame : tabRahmen_) {
        frame->hide();
    }
    QFrame* shown = tabRahmen_[static_cast<std::size_t>(std::clamp(page, 0, 3))];
    shown->show();

    for (const Placement& p : Placements()) {
        PlaceField(p.index, 0, p.row, p.tabOrder);
    }

    // The display area is the inside of the tab panel.
    const QRect display = tabPanel_->contentsRect();
    shown->setGeometry(TwipsRect(PixelsToTwipsX(display.x()) + GridSteps(2),
                                 PixelsToTwipsY(display.y()) + GridSteps(2),
                                 PixelsToTwipsX(display.width()) - GridSteps(4),
                                 PixelsToTwipsY(display.height()) - GridSteps(4)));

    const double half = (WidthInTwips(shown) - GridSteps(2)) / 2;
    const auto frameRect = [shown](QWidget* frame, double width, double left, double height,
                                   double top) {
        // Rounding to pixels may take a right-hand frame a pixel past its page, which would
        // cut off its right border: the frame ends where the page does (every page is as wide
        // as the one shown).
        QRect rect = TwipsRect(left, top, width, height);
        rect.setRight(std::min(rect.right(), shown->width() - 1));
        frame->setGeometry(rect);
    };
    const double boxBottom3 = Bottom(w_.Parameter[3]);
    frameRect(frameSensor_, half, 0, boxBottom3 + GridSteps(2), 0);
    const double sensorWidth = WidthInTwips(frameSensor_);
    frameRect(frameIgnition_, sensorWidth, sensorWidth + GridSteps(2),
              Bottom(w_.Parameter[23]) + GridSteps(4), 0);
    frameRect(frameLibo_, half, 0, Bottom(w_.Parameter[27]) + GridSteps(4), 0);
    frameRect(framePID_, half, 0, Bottom(w_.Parameter[21]) + GridSteps(4), 0);
    const double pidWidth = WidthInTwips(framePID_);
    frameRect(frameNVal_, pidWidth, pidWidth + GridSteps(2), Bottom(w_.Parameter[9]) + GridSteps(4),
              0);
    frameRect(frameMisc_, pidWidth, pidWidth + GridSteps(2),
              Bottom(w_.Parameter[17]) + GridSteps(4), HeightInTwips(frameNVal_) + GridSteps(2));
    frameRect(frameOptions_, half, 0, kCheckFrameHeight, 0);
    frameRect(frameInputs_, half, GridSteps(2) + WidthInTwips(frameOptions_), kCheckFrameHeight, 0);
    // The service view's address labels of the check-box rows stand at the right end of their
    // frame's caption line, clear of the boxes below.
    for (const auto& [row, frame] :
         {std::pair{kRowOptions, frameOptions_}, std::pair{kRowInverts, frameInputs_}}) {
        QLabel* address = w_.HWA[row];
        address->resize(address->sizeHint());
        address->move(
            frame->geometry().right() + 1 - address->width() - TwipsToPixelsX(GridSteps(2)),
            frame->y());
    }
    // Check boxes keep their place and their width while the caption fits; a longer caption
    // takes what the frame offers, and one longer still is set a little smaller, so that it is
    // read whole rather than cut off.
    for (std::size_t n = 0; n < w_.cbOption.size(); ++n) {
        for (QCheckBox* box : {w_.cbOption[n], w_.cbInvert[n]}) {
            box->setFont(WindowFont());
            const int room = box->parentWidget()->width() - box->x() - TwipsToPixelsX(GridSteps(1));
            QFont font = box->font();
            while (box->sizeHint().width() > room && font.pointSizeF() > kSmallestCheckPoints) {
                font.setPointSizeF(font.pointSizeF() - 0.25);
                box->setFont(font);
            }
            box->resize(std::max(box->width(), std::min(box->sizeHint().width(), room)),
                        box->height());
        }
    }
}

void frmConfigurator::PlaceField(int index, int column, double row, int tabOrder) {
    const double left = GridSteps(2) + column * GridSteps(26);
    const double top = GridSteps(6) + row * GridSteps(14);
    QLabel* caption = w_.Caption(index);
    QLineEdit* box = w_.Box(index);
    QLabel* unit = w_.Unit(index);
    QLabel* address = w_.Address(index);
    PlaceTwips(caption, left, top);
    if (box != nullptr) {
        const double captionHeight = caption != nullptr ? HeightInTwips(caption) : 0;
        PlaceTwips(box, left, top + captionHeight);
        box->resize(box->width(), TwipsToPixelsY(GridSteps(6)));
    }
    const double boxTop = box != nullptr ? Top(box) : top;
    const double boxWidth = box != nullptr ? WidthInTwips(box) : 0;
    PlaceTwips(unit, left + boxWidth + GridSteps(2), boxTop + GridSteps(1.5));
    if (address != nullptr) {
        PlaceTwips(address, WidthInTwips(frameLibo_) - WidthInTwips(address) - GridSteps(2),
                   boxTop + GridSteps(1.5));
    }
    // The box follows the one placed with the tab position before it.
    tabChain_[static_cast<std::size_t>(tabOrder)] = box;
    QLineEdit* previous = tabChain_[static_cast<std::size_t>(tabOrder - 1)];
    if (previous != nullptr && box != nullptr) {
        QWidget::setTabOrder(previous, box);
    }
}
