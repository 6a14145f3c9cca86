#pragma once

#include "protocol/bitmaps.h"

#include <QString>

enum class FieldColour { Black, Red };

// The status captions of the connection.
inline constexpr QLatin1String kStatusConnected{"device connected:"};
inline constexpr QLatin1String kStatusNoDevice{"no QX57 device connected"};
inline constexpr QLatin1String kStatusSearching{"searching for the controller..."};
inline constexpr QLatin1String kStatusWaiting{"waiting for the port to return..."};
// %1: the address of a network port.
inline const QString kStatusConnecting = QStringLiteral("connecting to %1...");

enum class Diagnostic { In, Out, General };

// What the communication cycle and the port handling ask of the main window.
class CycleView {
public:
    virtual ~CycleView() = default;

    virtual QString FieldText(int index) const = 0;
    virtual void SetFieldText(int index, const QString& text) = 0;
    virtual void SetFieldColour(int index, FieldColour colour) = 0;

    virtual void SetStatus(const QString& caption) = 0;
    virtual void ShowProgress(bool visible) = 0;
    virtual void StepProgress() = 0;

    // Captions and boxes of the version (row 0) and the serial number (row 16).
    virtual void SetDeviceCaptionsVisible(bool visible) = 0;
    virtual void SetDeviceBoxesVisible(bool visible) = 0;

    // Setting boxes raises their change events, which mark the row whose box changed.
    virtual CheckBoxBits CheckBoxes(Bitmap bitmap) const = 0;
    virtual void SetCheckBoxes(Bitmap bitmap, CheckBoxBits boxes) = 0;

    virtual void ApplyFeatureSet() = 0;
    virtual void ResetFields() = 0;
    virtual void DisableField(int index) = 0;

    // The diagnostic boxes are asked first, so that no text is made for a box nobody sees.
    virtual bool DiagnosticShown(Diagnostic box) const = 0;
    virtual void ShowDiagnostic(Diagnostic box, const QString& text) = 0;
};
