#pragma once

#include "params/param_def.h"
#include "protocol/cycle_view.h"

#include <QStringList>

#include <array>

// The main window as the cycle sees it, recorded for tests.
class FakeView final : public CycleView {
public:
    explicit FakeView(ParamTable& params) : params_(params) {}

    QString FieldText(int index) const override { return text[index]; }
    void SetFieldText(int index, const QString& value) override { text[index] = value; }
    void SetFieldColour(int index, FieldColour value) override { colour[index] = value; }
    void SetStatus(const QString& caption) override { status = caption; }
    void ShowProgress(bool visible) override { progressVisible = visible; }
    void StepProgress() override { progress = progress < 10 ? progress + 1 : 1; }
    void SetDeviceCaptionsVisible(bool visible) override { deviceCaptionsVisible = visible; }
    void SetDeviceBoxesVisible(bool visible) override { deviceBoxesVisible = visible; }
    CheckBoxBits CheckBoxes(Bitmap bitmap) const override { return boxes[Slot(bitmap)]; }
    void SetCheckBoxes(Bitmap bitmap, CheckBoxBits value) override;
    void ApplyFeatureSet() override { ++featureSetApplications; }
    void ResetFields() override;
    void DisableField(int) override {}
    bool DiagnosticShown(Diagnostic) const override { return false; }
    void ShowDiagnostic(Diagnostic, const QString&) override {}

    std::array<QString, kParamCount> text;
    std::array<FieldColour, kParamCount> colour{};
    std::array<CheckBoxBits, 2> boxes;
    QString status;
    bool progressVisible = false;
    int progress = 0;
    bool deviceCaptionsVisible = false;
    bool deviceBoxesVisible = false;
    int featureSetApplications = 0;
    int resets = 0;

private:
    static std::size_t Slot(Bitmap bitmap) { return static_cast<std::size_t>(bitmap); }
    ParamTable& params_;
};
