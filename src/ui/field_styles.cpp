#include "ui/field_styles.h"

#include "ui/system_colours.h"
#include "ui/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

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
    const BoxColours fixed = ColoursOf(BoxLook::Fixed);
    SetBackground(box, fixed.background);
    SetTextColour(box, fixed.text);
    SetDisabledTextColour(box, fixed.text);
    box->setEnabled(false);
    SetWidth(box, kWideBoxWidth);
}

}  // namespace

namespace {

// WCAG's relative luminance of a colour.
double Luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

QColor Mixed(const QColor& from, const QColor& to, double share) {
    return QColor::fromRgbF(
        static_cast<float>(from.redF() + (to.redF() - from.redF()) * share),
        static_cast<float>(from.greenF() + (to.greenF() - from.greenF()) * share),
        static_cast<float>(from.blueF() + (to.blueF() - from.blueF()) * share));
}

constexpr double kReadableContrast = 4.5;
// Below this the backgrounds of an editable and a read-only box are hard to tell apart.
constexpr double kDistinctBackgrounds = 1.15;

// preferred where it can be read on background; else preferred moved towards black or white,
// whichever stands out more, just far enough. Keeps the hue where it can (a darker or lighter
// red stays red).
QColor Readable(const QColor& preferred, const QColor& background) {
    if (ContrastRatio(preferred, background) >= kReadableContrast) {
        return preferred;
    }
    const QColor away = Luminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    for (int step = 1; step <= 20; ++step) {
        const QColor moved = Mixed(preferred, away, step / 20.0);
        if (ContrastRatio(moved, background) >= kReadableContrast) {
            return moved;
        }
    }
    return away;
}

// The grey behind locked values, set apart from the editable boxes' background.
QColor ReadOnlyBackground(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor workspace = palette.color(QPalette::Active, QPalette::Midlight);
    if (ContrastRatio(workspace, base) >= kDistinctBackgrounds) {
        return workspace;
    }
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    for (int step = 1; step <= 10; ++step) {
        const QColor moved = Mixed(base, text, step / 20.0);
        if (ContrastRatio(moved, base) >= kDistinctBackgrounds) {
            return moved;
        }
    }
    return Mixed(base, text, 0.5);
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

BoxColours ColoursOf(BoxLook look, const QPalette& palette) {
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor readOnly = ReadOnlyBackground(palette);
    switch (look) {
        case BoxLook::Editable:
            return {Readable(palette.color(QPalette::Active, QPalette::Text), base), base};
        case BoxLook::ReadOnly:
            // Grey text takes Shadow rather than the disabled Text, which is too faint on a
            // grey background to read a live value from.
            return {Readable(palette.color(QPalette::Active, QPalette::Shadow), readOnly),
                    readOnly};
        case BoxLook::Waiting:
            return {Readable(Qt::red, base), base};
        case BoxLook::WaitingLocked:
            return {Readable(Qt::red, readOnly), readOnly};
        case BoxLook::Fixed: {
            const QColor face = palette.color(QPalette::Active, QPalette::Button);
            return {Readable(Qt::black, face), face};
        }
    }
    return {};
}

BoxColours ColoursOf(BoxLook look) {
    return ColoursOf(look, QApplication::palette());
}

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
    double unitWidth;
};

constexpr FieldLook kEditable{true, kEditableUnitWidth};
constexpr FieldLook kReadOnly{false, kReadOnlyUnitWidth};

void ApplyFieldLook(const FieldWidgets& w, int index, const FieldLook& look) {
    if (QLineEdit* box = w.Box(index)) {
        // The read-only look leaves the box's visibility alone.
        if (look.editable) {
            box->setVisible(true);
        }
        box->setReadOnly(!look.editable);
        box->setEnabled(look.editable);
        const BoxColours colours = ColoursOf(look.editable ? BoxLook::Editable : BoxLook::ReadOnly);
        if (look.editable) {
            SetTextColour(box, colours.text);
        } else {
            SetDisabledTextColour(box, colours.text);
        }
        SetBackground(box, colours.background);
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
