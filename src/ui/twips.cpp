/*
 * Converts between twips and pixels using the primary screen's logical DPI, which is read again on
 * each call, and places or sizes widgets given in twips.
 */
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

// The primary screen's logical DPI; 96 when there is no screen at all.
QSizeF LogicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {96.0, 96.0};
    }
    return {screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

}  // namespace

int TwipsToPixelsX(double twips) {
    // Rounds to the nearest whole pixel, so a length under half a pixel becomes 0.
    return static_cast<int>(std::lround(twips * LogicalDpi().width() / kTwipsPerInch));
}

int TwipsToPixelsY(double twips) {
    return static_cast<int>(std::lround(twips * LogicalDpi().height() / kTwipsPerInch));
}

double PixelsToTwipsX(int pixels) {
    return pixels * kTwipsPerInch / LogicalDpi().width();
}

double PixelsToTwipsY(int pixels) {
    return pixels * kTwipsPerInch / LogicalDpi().height();
}

QRect TwipsRect(double left, double top, double width, double height) {
    // Each value is rounded on its own, so the right edge can differ by a pixel from converting
    // left plus width.
    return {TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
            TwipsToPixelsY(height)};
}

double WidthInTwips(const QWidget* widget) {
    return PixelsToTwipsX(widget->width());
}

double HeightInTwips(const QWidget* widget) {
    return PixelsToTwipsY(widget->height());
}

void PlaceTwips(QWidget* widget, double left, double top) {
    // A null widget is ignored here; the other widget helpers dereference the widget without
    // checking.
    if (widget != nullptr) {
        widget->move(TwipsToPixelsX(left), TwipsToPixelsY(top));
    }
}

void SetGeometryTwips(QWidget* widget, const QRect& twips) {
    // The rectangle holds twips as whole numbers, and they are converted as doubles.
    widget->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
}
