/*
 * Records what the cycle asks of the main window so tests can check it: status text, progress,
 * visibility flags and a count of field resets.
 */
#pragma once

#include "protocol/cycle_view.h"

#include <QString>

// The main window as the cycle sees it beyond the controller model, recorded for tests.
class FakeView final : public CycleView {
public:
    void SetStatus(const QString& caption) override { status = caption; }
    void ShowProgress(bool visible) override { progressVisible = visible; }
    // The step counts 1 to 10 and then starts again at 1, so from 0 it goes to 1 and from 10 back
    // to 1.
    void StepProgress() override { progress = progress < 10 ? progress + 1 : 1; }
    void SetDeviceCaptionsVisible(bool visible) override { deviceCaptionsVisible = visible; }
    void SetDeviceBoxesVisible(bool visible) override { deviceBoxesVisible = visible; }
    void ResetFields() override { ++resets; }
    // No diagnostic ever counts as shown, and ShowDiagnostic records nothing.
    bool DiagnosticShown(Diagnostic) const override { return false; }
    void ShowDiagnostic(Diagnostic, const QString&) override {}

    QString status;
    bool progressVisible = false;
    int progress = 0;
    bool deviceCaptionsVisible = false;
    bool deviceBoxesVisible = false;
    int resets = 0;
};
