#pragma once

#include "params/param_def.h"
#include "protocol/cycle_view.h"

#include <array>

// What the cycle shows, kept without widgets: the field texts as the window would show them
// and the two rows of check boxes. Boxes set from a received word do not mark their row, as
// the window's boxes do: velto-cli writes only what a file asks for. The feature set clears
// the inversion boxes that the controller's mode does not allow, as in the window, so a saved
// file and a written word are the window's.
class CliView final : public CycleView {
public:
    explicit CliView(ParamTable& params) : params_(params) {}

    QString FieldText(int index) const override { return text_[index]; }
    void SetFieldText(int index, const QString& text) override { text_[index] = text; }
    void SetFieldColour(int, FieldColour) override {}
    void SetStatus(const QString&) override {}
    void ShowProgress(bool) override {}
    void StepProgress() override {}
    void SetDeviceCaptionsVisible(bool) override {}
    void SetDeviceBoxesVisible(bool) override {}
    CheckBoxBits CheckBoxes(Bitmap bitmap) const override { return boxes_[Slot(bitmap)]; }
    void SetCheckBoxes(Bitmap bitmap, CheckBoxBits boxes) override { boxes_[Slot(bitmap)] = boxes; }
    void ApplyFeatureSet() override;
    void ResetFields() override;
    void DisableField(int) override {}
    bool DiagnosticShown(Diagnostic) const override { return false; }
    void ShowDiagnostic(Diagnostic, const QString&) override {}

private:
    static std::size_t Slot(Bitmap bitmap) { return static_cast<std::size_t>(bitmap); }

    ParamTable& params_;
    std::array<QString, kParamCount> text_;
    std::array<CheckBoxBits, 2> boxes_{};
};
