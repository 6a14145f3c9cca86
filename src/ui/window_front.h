#pragma once

class QWidget;

// Shows a tool window of the program and brings it to the user, whether it was hidden,
// minimised or behind another window.
void BringToFront(QWidget& window);

// Escape closes the window, as it does a dialog.
void CloseOnEscape(QWidget& window);
