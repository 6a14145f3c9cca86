#pragma once

#include "ui/field_widgets.h"

#include <QColor>

class QPalette;
class QWidget;

// The looks of a field and of a check box. Each operation skips the controls that the field
// does not have.
void EnableField(const FieldWidgets& w, int index);
void DisableField(const FieldWidgets& w, int index);
void EnableOption(const FieldWidgets& w, int n);
void ShowOptionDisabled(const FieldWidgets& w, int n);
void EnableInvert(const FieldWidgets& w, int n);
void DisableInvert(const FieldWidgets& w, int n);

// The looks of a value box by their colours. Each look fixes its text and its background
// together, worked out from the palette so that the text stays readable (4.5:1 at least) and the
// looks stay apart under a light or a dark theme alike: editable, read-only (locked), a change
// that waits for the controller or that it refuses (red), in an editable or a locked box, and the
// version and serial number boxes of the top area.
enum class BoxLook { Editable, ReadOnly, Waiting, WaitingLocked, Fixed };
struct BoxColours {
    QColor text;
    QColor background;
};
BoxColours ColoursOf(BoxLook look, const QPalette& palette);
BoxColours ColoursOf(BoxLook look);  // under the application's palette

// Contrast of two colours as WCAG 2 defines it, from 1 (alike) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// Text colour of an enabled box (red: not confirmed by the controller yet).
void SetTextColour(QWidget* widget, const QColor& colour);
// Text colour of a disabled box.
void SetDisabledTextColour(QWidget* widget, const QColor& colour);
void SetBackground(QWidget* widget, const QColor& colour);
void SetPointSize(QWidget* widget, double points);
