#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The window is laid out in twips (1/1440 inch) on a grid of GridSteps; widgets are placed
// in pixels through the screen's logical DPI, so the window keeps its proportions at any
// display scaling.
inline constexpr double kTwipsPerInch = 1440.0;
inline constexpr double kGridStep = 50.633;

constexpr double GridSteps(double steps) {
    return steps * kGridStep;
}

int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
double PixelsToTwipsX(int pixels);
double PixelsToTwipsY(int pixels);

QRect TwipsRect(double left, double top, double width, double height);
// A widget's size and position in twips.
double WidthInTwips(const class QWidget* widget);
double HeightInTwips(const class QWidget* widget);
// Moves a widget (skipped when it is null) or sets its geometry, both given in twips.
void PlaceTwips(class QWidget* widget, double left, double top);
void SetGeometryTwips(class QWidget* widget, const QRect& twips);
