// frmConfigurator as the cycle, the feature set and entry see it.

#include "params/parameter_groups.h"
#include "ui/controller_picture.h"
#include "ui/field_styles.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/system_colours.h"
#include "ui/twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace {

void AutoSize(QLabel* label) {
    label->resize(label->sizeHint());
}

}  // namespace

QString frmConfigurator::FieldText(int index) const {
    if (IsLiveRow(index)) {
        return live_.Text(index);
    }
    const QLineEdit* box = w_.Box(index);
    return box != nullptr ? box->text() : QString();
}

void frmConfigurator::ShowField(int index) {
    const QString& text = model_.Text(index);
    if (IsLiveRow(index)) {
        live_.SetText(index, text);
        return;
    }
    QLineEdit* box = w_.Box(index);
    if (box == nullptr) {
        return;
    }
    // A line edit lays out and paints the same text again.
    if (box->text() != text) {
        box->setText(text);
        box->setCursorPosition(0);
    }
    const bool waiting = model_.Colour(index) == FieldColour::Red;
    SetTextColour(box, ColoursOf(waiting ? BoxLook::Waiting : BoxLook::Editable).text);
    // A change that waits stays red in a field locked while the controller is silent; once it
    // is confirmed or dropped, the field's own grey comes back.
    const QColor lockedRed = ColoursOf(BoxLook::WaitingLocked).text;
    if (waiting) {
        SetDisabledTextColour(box, lockedRed);
    } else if (box->palette().color(QPalette::Disabled, QPalette::Text) == lockedRed) {
        SetDisabledTextColour(box, ColoursOf(BoxLook::ReadOnly).text);
    }
}

void frmConfigurator::SetStatus(const QString& caption) {
    // A controller on the network is named by its address once it answers.
    const QString address =
        caption == kStatusConnected && ports_ ? ports_->NetworkAddressShown() : QString();
    // The line ends a little before the captions of the serial number and the version.
    label1_->Show(caption, address,
                  w_.ParameterLabel[kRowSerialNumber]->x() - TwipsToPixelsX(GridSteps(1)));
}

void frmConfigurator::ShowProgress(bool visible) {
    prbConnect_->setVisible(visible);
}

void frmConfigurator::StepProgress() {
    prbConnect_->setValue(prbConnect_->value() < prbConnect_->maximum() ? prbConnect_->value() + 1
                                                                        : 1);
}

void frmConfigurator::SetDeviceCaptionsVisible(bool visible) {
    w_.ParameterLabel[kRowVersion]->setVisible(visible);
    w_.ParameterLabel[kRowSerialNumber]->setVisible(visible);
}

void frmConfigurator::SetDeviceBoxesVisible(bool visible) {
    w_.Parameter[kRowVersion]->setVisible(visible);
    w_.Parameter[kRowSerialNumber]->setVisible(visible);
}

CheckBoxBits frmConfigurator::CheckBoxes(Bitmap bitmap) const {
    const auto& boxes = bitmap == Bitmap::Options ? w_.cbOption : w_.cbInvert;
    CheckBoxBits bits;
    for (std::size_t n = 0; n < boxes.size(); ++n) {
        bits[n] = boxes[n]->isChecked();
    }
    return bits;
}

void frmConfigurator::ShowBoxes(Bitmap bitmap) {
    const CheckBoxBits bits = model_.Boxes(bitmap);
    const auto& boxes = bitmap == Bitmap::Options ? w_.cbOption : w_.cbInvert;
    // Bit 7 first, as the controller's word is taken apart.
    for (int n = 7; n >= 0; --n) {
        boxes[static_cast<std::size_t>(n)]->setChecked(bits[static_cast<std::size_t>(n)]);
    }
}

void frmConfigurator::ShowFeatures() {
    // What the controller's firmware and modes let be changed, as the model worked it out.
    // The version, the live values, the reserve, the serial number and the error counter are
    // not the feature set's to lock or open.
    for (int i = 1; i < kParamCount; ++i) {
        if (BitmapOfRow(i) || IsLiveRow(i) || i == kRowReserve || i == kRowSerialNumber ||
            i == kRowErrorCount) {
            continue;
        }
        if (model_.Editable(i)) {
            ::EnableField(w_, i);
        } else {
            ::DisableField(w_, i);
        }
        SetCaption(i, model_.Caption(i));
        SetUnitCaption(i, model_.Unit(i));
    }
    for (int n = 0; n < kBoxesPerRow; ++n) {
        if (model_.BoxEditable(Bitmap::Options, n)) {
            ::EnableOption(w_, n);
        } else if (n <= 5) {
            ::ShowOptionDisabled(w_, n);
        }
        if (model_.BoxEditable(Bitmap::Inverts, n)) {
            ::EnableInvert(w_, n);
        } else {
            ::DisableInvert(w_, n);
        }
    }
    if (const std::optional<bool> visible = model_.Visible(kRowErrorCount)) {
        SetFieldVisible(kRowErrorCount, *visible);
    }
    if (model_.SerialNumberShown()) {
        ShowSerialNumber(model_.ServiceView());
    }
    SetVersionBoxButtonFace();
    // The styles paint every field black; a change that waits stays red.
    RepaintWaitingChanges();
}

void frmConfigurator::RepaintWaitingChanges() {
    for (const int i : UnconfirmedRows(params_)) {
        if (model_.Colour(i) == FieldColour::Red) {
            ShowField(i);
        }
    }
}

void frmConfigurator::ResetFields() {
    // The box that has the focus is checked (and, while connected, marked) before it empties.
    // A window that is disabled or hidden refuses the move; the reset goes on regardless.
    picAR_->setFocus(Qt::OtherFocusReason);
    entry_.FieldsCleared();
    // The model empties the fields and boxes next; they get the look of a field without value.
    for (int n = 0; n <= 5; ++n) {
        ::ShowOptionDisabled(w_, n);
    }
    for (int n = 0; n < 8; ++n) {
        ::DisableInvert(w_, n);
    }
    for (int i = 0; i < kParamCount; ++i) {
        if (i != kRowOptions && i != kRowInverts && i != kRowReserve) {
            ::DisableField(w_, i);
        }
    }
    RepaintWaitingChanges();
    ShowDiagnostic(Diagnostic::General, QString());
}

QLineEdit* frmConfigurator::DiagnosticTarget(Diagnostic box) const {
    return diagnostics_[box == Diagnostic::Out ? 0 : box == Diagnostic::In ? 1 : 3];
}

bool frmConfigurator::DiagnosticShown(Diagnostic box) const {
    return DiagnosticTarget(box)->isVisible();
}

void frmConfigurator::ShowDiagnostic(Diagnostic box, const QString& text) {
    // The boxes are hidden for good, yet a line edit lays out every text it is given, and txtIn
    // and txtOut would get one per frame; a hidden box is left as it is.
    if (DiagnosticShown(box)) {
        DiagnosticTarget(box)->setText(text);
    }
}

void frmConfigurator::SetCaption(int index, const QString& caption) {
    if (QLabel* label = w_.Caption(index)) {
        SetTranslatedText(label, "Parameter", caption);
        SetAutoSized(label);
    }
}

void frmConfigurator::SetUnitCaption(int index, const QString& caption) {
    if (QLabel* label = w_.Unit(index); label != nullptr && label->text() != caption) {
        label->setText(caption);
        AutoSize(label);
    }
}

void frmConfigurator::ShowSerialNumber(bool serviceView) {
    QLineEdit* box = w_.Parameter[kRowSerialNumber];
    box->show();
    w_.ParameterLabel[kRowSerialNumber]->show();
    if (serviceView) {
        ::EnableField(w_, kRowSerialNumber);
        box->setFrame(true);
    } else {
        ::DisableField(w_, kRowSerialNumber);
        SetBackground(box, ColourOf(SystemColour::ButtonFace));
        box->setFrame(false);
    }
    // 200 twips, or the height of a line of its bold font when that is taller, so the serial
    // number is not cut in half.
    constexpr int kFrameAndMargin = 4;
    box->resize(TwipsToPixelsX(GridSteps(30)),
                std::max(TwipsToPixelsY(200), box->fontMetrics().height() + kFrameAndMargin));
}

void frmConfigurator::SetFieldVisible(int index, bool visible) {
    for (QWidget* widget :
         {static_cast<QWidget*>(w_.Box(index)), static_cast<QWidget*>(w_.Caption(index)),
          static_cast<QWidget*>(w_.Unit(index))}) {
        if (widget != nullptr) {
            widget->setVisible(visible);
        }
    }
}

void frmConfigurator::SetVersionBoxButtonFace() {
    SetBackground(w_.Parameter[kRowVersion], ColourOf(SystemColour::ButtonFace));
}

QString frmConfigurator::BoxText(int index) const {
    return FieldText(index);
}

void frmConfigurator::SetBoxText(int index, const QString& text) {
    if (QLineEdit* box = w_.Box(index)) {
        box->setText(text);
    }
}

QString frmConfigurator::CaptionText(int index) const {
    const QLabel* caption = w_.Caption(index);
    return caption != nullptr ? caption->text() : QString();
}

void frmConfigurator::Nachricht(const QString& text) {
    messages_.Nachricht(text);
}

void frmConfigurator::Beep() {
    QApplication::beep();
}

void frmConfigurator::ReportKeyError(const QString& title, const QString& text) {
    keyErrorReporter_(title, text);
}
