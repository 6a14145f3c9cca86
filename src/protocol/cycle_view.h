#pragma once

#include <QString>

// The status captions of the connection.
inline constexpr QLatin1String kStatusConnected{
    QT_TRANSLATE_NOOP("StatusLine", "device connected:")};
inline constexpr QLatin1String kStatusNoDevice{
    QT_TRANSLATE_NOOP("StatusLine", "no QX57 device connected")};
inline constexpr QLatin1String kStatusSearching{
    QT_TRANSLATE_NOOP("StatusLine", "searching for the controller...")};
inline constexpr QLatin1String kStatusWaiting{
    QT_TRANSLATE_NOOP("StatusLine", "waiting for the port to return...")};
// %1: the address of a network port.
inline const QString kStatusConnecting =
    QStringLiteral(QT_TRANSLATE_NOOP("StatusLine", "connecting to %1..."));

enum class Diagnostic { In, Out, General };

// What the communication cycle and the port handling ask of a view beyond the controller model:
// the status line, the progress bar, the device captions and the diagnostic boxes. The fields
// and boxes follow the model.
class CycleView {
public:
    virtual ~CycleView() = default;

    virtual void SetStatus(const QString& caption) = 0;
    virtual void ShowProgress(bool visible) = 0;
    virtual void StepProgress() = 0;

    // Captions and boxes of the version (row 0) and the serial number (row 16).
    virtual void SetDeviceCaptionsVisible(bool visible) = 0;
    virtual void SetDeviceBoxesVisible(bool visible) = 0;

    // The fields are about to be emptied: an entry under way ends first.
    virtual void ResetFields() = 0;

    // The diagnostic boxes are asked first, so that no text is made for a box nobody sees.
    virtual bool DiagnosticShown(Diagnostic box) const = 0;
    virtual void ShowDiagnostic(Diagnostic box, const QString& text) = 0;
};

// A view that shows nothing beyond the model: velto-cli and the benchmarks.
class NoCycleView final : public CycleView {
public:
    void SetStatus(const QString&) override {}
    void ShowProgress(bool) override {}
    void StepProgress() override {}
    void SetDeviceCaptionsVisible(bool) override {}
    void SetDeviceBoxesVisible(bool) override {}
    void ResetFields() override {}
    bool DiagnosticShown(Diagnostic) const override { return false; }
    void ShowDiagnostic(Diagnostic, const QString&) override {}
};
