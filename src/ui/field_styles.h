#pragma once

#include "ui/field_widgets.h"

#include <QColor>

class QWidget;

// The looks of a field and of a check box. Each operation skips the controls that the field
// does not have.
void EnableField(const FieldWidgets& w, int index);
void DisableField(const FieldWidgets& w, int index);
void EnableOption(const FieldWidgets& w, int n);
void ShowOptionDisabled(const FieldWidgets& w, int n);
void EnableInvert(const FieldWidgets& w, int n);
void DisableInvert(const FieldWidgets& w, int n);

// Text colour of an enabled box (red: not confirmed by the controller yet).
void SetTextColour(QWidget* widget, const QColor& colour);
// Text colour of a disabled box.
void SetDisabledTextColour(QWidget* widget, const QColor& colour);
void SetBackground(QWidget* widget, const QColor& colour);
void SetPointSize(QWidget* widget, double points);
