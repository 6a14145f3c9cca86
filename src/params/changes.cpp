#include "params/changes.h"

#include "params/conversions.h"
#include "params/number_text.h"

std::optional<quint16> CheckedDeviceWord(const ParamDef& row, const QString& text,
                                         const QLocale& locale) {
    const std::optional<float> value = ParseNumber(text, locale);
    if (!value || *value < row.MinValue || *value > row.MaxValue) {
        return std::nullopt;
    }
    return DeviceWord(row, *value);
}

void MarkChange(ParamDef& row, const QString& text, ChangeSource source) {
    row.PendingText = text;
    row.Source = source;
    row.SourceFile.clear();
    row.WriteDone = false;
    ++row.ChangeCount;
}

void ConfirmChange(ParamDef& row) {
    row.PendingText.clear();
    row.Source = ChangeSource::None;
    row.SourceFile.clear();
}

void DropChange(ParamDef& row) {
    ConfirmChange(row);
    row.WriteDone = true;
    row.ReadDone = false;
}

bool LostOnClose(const ParamDef& row) {
    switch (row.Source) {
        case ChangeSource::Typed:
        case ChangeSource::CheckBox:
        case ChangeSource::Compare:
            return true;
        case ChangeSource::None:
        case ChangeSource::File:
            return false;
    }
    return false;
}

void DropUnconfirmedEdits(ParamTable& table) {
    for (ParamDef& row : table) {
        if (LostOnClose(row)) {
            ConfirmChange(row);
            row.WriteDone = true;
        } else if (row.Source == ChangeSource::File) {
            // Shown already but not yet written: it waits as the file left it.
            if (row.FileValue.isEmpty()) {
                row.FileValue = row.PendingText;
            }
            row.PendingText.clear();
        }
    }
}
