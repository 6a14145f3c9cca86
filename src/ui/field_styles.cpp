#include "ui/field_styles.h"

#include "ui/system_colours.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr double kBoxWidth = GridSteps(16);
constexpr double kBoxHeight = GridSteps(6);
constexpr double kWideBoxWidth = GridSteps(30);
constexpr double kCaptionWidth = GridSteps(16);
constexpr double kCaptionHeight = GridSteps(4);
constexpr double kEditableUnitWidth = GridSteps(4);
constexpr double kReadOnlyUnitWidth = GridSteps(8);
constexpr double kUnitHeight = GridSteps(6);
constexpr double kFontPoints = 14;
// Values in the 16-GridStep boxes are set in 11 point: at 14 point a value of six characters
// (100.29, -99.71) is 58 pixels wide at 96 dpi and the box leaves 48 for text. That holds for
// "MS Sans Serif" itself and for Liberation Sans, which keeps its widths. The wide version and
// serial number boxes take the full size.
constexpr double kValuePoints = 11;

void SetWidth(QWidget* widget, double twips) {
    widget->resize(TwipsToPixelsX(twips), widget->height());
}

void SetHeight(QWidget* widget, double twips) {
    widget->resize(widget->width(), TwipsToPixelsY(twips));
}

// Auto-size: the label takes the size of its text.
void AutoSize(QLabel* label) {
    label->resize(label->sizeHint());
}

void CaptionLook(QLabel* caption) {
    SetWidth(caption, kCaptionWidth);
    SetHeight(caption, kCaptionHeight);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AutoSize(caption);
}

// Boxes 0 and 16 (version and serial number) look like part of the window's top area.
void FixedBoxLook(QLineEdit* box) {
    if (box == nullptr) {
        return;
    }
    SetBackground(box, ColourOf(SystemColour::ButtonFace));
    SetTextColour(box, Qt::black);
    SetDisabledTextColour(box, Qt::black);
    box->setEnabled(false);
    SetWidth(box, kWideBoxWidth);
}

}  // namespace

// A palette change makes Qt resolve and polish the widget again: the live values are shown
// several times a second, so an unchanged colour is left alone.
void SetTextColour(QWidget* widget, const QColor& colour) {
    if (widget->palette().color(QPalette::Active, QPalette::Text) == colour &&
        widget->palette().color(QPalette::Inactive, QPalette::Text) == colour) {
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, QPalette::Text, colour);
    palette.setColor(QPalette::Inactive, QPalette::Text, colour);
    widget->setPalette(palette);
}

void SetDisabledTextColour(QWidget* widget, const QColor& colour) {
    if (widget->palette().color(QPalette::Disabled, QPalette::Text) == colour) {
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, colour);
    widget->setPalette(palette);
}

void SetBackground(QWidget* widget, const QColor& colour) {
    if (widget->palette().color(QPalette::Base) == colour &&
        widget->palette().color(QPalette::Window) == colour &&
        widget->palette().color(QPalette::Button) == colour) {
        return;
    }
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    widget->setPalette(palette);
}

void SetPointSize(QWidget* widget, double points) {
    QFont font = widget->font();
    font.setPointSizeF(points);
    widget->setFont(font);
}

namespace {

// What sets the two looks of a field apart.
struct FieldLook {
    bool editable;
    SystemColour background;
    double unitWidth;
};

constexpr FieldLook kEditable{true, SystemColour::WindowBackground, kEditableUnitWidth};
constexpr FieldLook kReadOnly{false, SystemColour::ApplicationWorkspace, kReadOnlyUnitWidth};

void ApplyFieldLook(const FieldWidgets& w, int index, const FieldLook& look) {
    if (QLineEdit* box = w.Box(index)) {
        // The read-only look leaves the box's visibility alone.
        if (look.editable) {
            box->setVisible(true);
        }
        box->setReadOnly(!look.editable);
        box->setEnabled(look.editable);
        if (look.editable) {
            SetTextColour(box, ColourOf(SystemColour::WindowText));
        } else {
            SetDisabledTextColour(box, ColourOf(SystemColour::GreyText));
        }
        SetBackground(box, ColourOf(look.background));
        SetWidth(box, kBoxWidth);
        SetHeight(box, kBoxHeight);
        const bool wide = index == kRowVersion || index == kRowSerialNumber;
        SetPointSize(box, wide ? kFontPoints : kValuePoints);
    }
    if (QLabel* caption = w.Caption(index)) {
        CaptionLook(caption);
    }
    if (QLabel* unit = w.Unit(index)) {
        SetWidth(unit, look.unitWidth);
        SetHeight(unit, kUnitHeight);
        SetPointSize(unit, kFontPoints);
        AutoSize(unit);
    }
    // Whatever the field, the version box is restyled, and by the read-only look the serial
    // number box too.
    FixedBoxLook(w.Box(kRowVersion));
    if (!look.editable) {
        FixedBoxLook(w.Box(kRowSerialNumber));
    }
}

}  // namespace

void EnableField(const FieldWidgets& w, int index) {
    ApplyFieldLook(w, index, kEditable);
}

void DisableField(const FieldWidgets& w, int index) {
    ApplyFieldLook(w, index, kReadOnly);
}

namespace {

void CheckBoxLook(QCheckBox* box, bool enabled) {
    box->setVisible(true);
    box->setEnabled(enabled);
    QPalette palette = box->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, ColourOf(SystemColour::WindowText));
    }
    palette.setColor(QPalette::Window, ColourOf(SystemColour::ButtonFace));
    box->setPalette(palette);
}

}  // namespace

void EnableOption(const FieldWidgets& w, int n) {
    if (QCheckBox* box = w.Option(n)) {
        CheckBoxLook(box, true);
    }
}

void ShowOptionDisabled(const FieldWidgets& w, int n) {
    if (QCheckBox* box = w.Option(n)) {
        CheckBoxLook(box, false);
    }
}

void EnableInvert(const FieldWidgets& w, int n) {
    if (QCheckBox* box = w.Invert(n)) {
        CheckBoxLook(box, true);
    }
}

void DisableInvert(const FieldWidgets& w, int n) {
    if (QCheckBox* box = w.Invert(n)) {
        box->setVisible(true);
        box->setEnabled(false);
        box->setChecked(false);
        CheckBoxLook(box, false);
    }
}
