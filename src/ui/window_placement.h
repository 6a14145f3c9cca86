#pragma once

#include <QRect>

class QMainWindow;
class QWidget;

// Where windows go on the screen. Every window opens whole on the available area of the screen
// it starts on (title bar, menus and buttons visible), whatever size it remembers or asks for;
// the link monitor and the dialogs stand beside the main window rather than over it.

// frame shrunk to area where it is larger, then moved inside it.
QRect ClampedTo(const QRect& frame, const QRect& area);

// A frame of size placed beside anchor inside area: right of it where there is room, else left
// of it, else wherever it covers the anchor least; top aligned with the anchor, all clamped.
QRect Beside(const QRect& anchor, const QSize& size, const QRect& area, int gap);

// Lets the main window fit a screen smaller than its fixed size: its central widget goes into a
// scroll area and the window takes the available area, so every control stays reachable. The
// window is centred.
void FitOnScreen(QMainWindow& window);

// Keeps every window of the program whole on its screen each time it is shown, and opens the
// windows marked with PlaceBesideMain beside main the first time.
void KeepWindowsOnScreen(QWidget& main);
void PlaceBesideMain(QWidget& window);
