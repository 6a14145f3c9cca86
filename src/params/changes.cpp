/*
 * Holds the rules for a row's waiting change. The change is marked from typed text, a check box, a
 * comparison or a file, and then written, acknowledged or refused, and confirmed or dropped.
 * ReadDone, WriteUnderWay and WriteDone track what is known of the controller's word: HeldWord
 * trusts ReadWord only after a read and while no write is under way. When the port ends,
 * DropUnconfirmedEdits drops the other changes and, unless the end is PortEnd::Closed, keeps a
 * change loaded from a file by moving it back into FileValue.
 */
#include "params/changes.h"

#include "params/conversions.h"
#include "params/number_text.h"

#include <utility>

std::optional<quint16> CheckedDeviceWord(const ParamDef& row, const QString& text,
                                         const QLocale& locale) {
    const std::optional<float> value = ParseNumber(text, locale);
    // Text that does not parse, or a value outside the row's limits, gives no word. For example,
    // "60" for a row limited to 0..50 gives none.
    if (!value || *value < row.MinValue || *value > row.MaxValue) {
        return std::nullopt;
    }
    return DeviceWord(row, *value);
}

std::optional<quint16> HeldWord(const ParamDef& row) {
    // While a write is under way, ReadWord may be older than the word that was sent.
    if (!row.ReadDone || row.WriteUnderWay) {
        return std::nullopt;
    }
    return row.ReadWord;
}

bool HoldsAlready(const ParamDef& row, quint16 word) {
    const std::optional<quint16> held = HeldWord(row);
    // Bits outside ChangeMask are ignored, so with a mask of 0x00FF the words 0x0305 and 0x0105
    // count as the same.
    return held && ((*held ^ word) & row.ChangeMask) == 0;
}

bool MarkChange(ParamDef& row, const QString& text, ChangeSource source) {
    // Only a valid word that equals the held one cancels the change. Invalid text is still kept as
    // pending.
    if (const std::optional<quint16> word = CheckedDeviceWord(row, text);
        word && HoldsAlready(row, *word)) {
        // Back to what the controller holds: a change that waited is given up.
        NothingWaits(row);
        return false;
    }
    row.PendingText = text;
    // A newer change replaces a loaded value that was not taken up yet.
    row.FileValue.clear();
    row.Source = source;
    row.SourceFile.clear();
    // Clearing WriteDone makes the row due for writing, and the refusals start again from 0 for
    // the new value.
    row.WriteDone = false;
    row.Refusals = 0;
    ++row.ChangeCount;
    return true;
}

void WriteAcknowledged(ParamDef& row, bool changedSinceWrite) {
    // A change marked while the write travelled stays due for writing. Clearing ReadDone makes the
    // row be read again, so the written value is confirmed.
    row.WriteDone = !changedSinceWrite;
    row.ReadDone = false;
}

bool TakeUpLoadedValue(ParamDef& row) {
    // This returns false when no loaded value waits.
    if (row.FileValue.isEmpty()) {
        return false;
    }
    row.PendingText = std::exchange(row.FileValue, QString());
    return true;
}

void CheckBoxChanged(ParamTable& table, Bitmap bitmap) {
    // This makes the row due for writing without touching its pending text.
    table[RowOf(bitmap)].WriteDone = false;
}

void CheckBoxClicked(ParamTable& table, Bitmap bitmap, CheckBoxBits boxes) {
    MarkChange(table[RowOf(bitmap)], QString::number(boxes.to_ulong()), ChangeSource::CheckBox);
}

void StartState(ParamTable& table) {
    table.fill(ParamDef{});
    // The reserve row counts as read from the start.
    table[kRowReserve].ReadDone = true;
}

void ValueRead(ParamDef& row, quint16 word) {
    row.ReadWord = word;
    row.ReadDone = true;
    row.WriteUnderWay = false;
}

void WriteSent(ParamDef& row) {
    row.WriteUnderWay = true;
}

void WriteRefused(ParamDef& row, bool changedSinceWrite) {
    row.WriteUnderWay = false;
    // A refusal is counted only when the refused value is still the one waiting.
    if (!changedSinceWrite) {
        ++row.Refusals;
    }
}

void ConfirmChange(ParamDef& row) {
    row.Refusals = 0;
    row.PendingText.clear();
    row.Source = ChangeSource::None;
    row.SourceFile.clear();
    row.ForController.reset();
}

void NothingWaits(ParamDef& row) {
    // Confirming the change and setting WriteDone leaves nothing due for writing.
    ConfirmChange(row);
    row.WriteDone = true;
}

void DropChange(ParamDef& row) {
    NothingWaits(row);
    // Unlike NothingWaits, this also forgets the read, so the row is read again.
    row.ReadDone = false;
}

bool LostOnClose(const ParamDef& row, PortEnd end) {
    switch (row.Source) {
        case ChangeSource::Typed:
        case ChangeSource::CheckBox:
        case ChangeSource::Compare:
            return true;
        case ChangeSource::File:
            return end == PortEnd::Closed;
        case ChangeSource::None:
            return false;
    }
    // Reached only for a value outside the listed sources; such a change is kept.
    return false;
}

void DropUnconfirmedEdits(ParamTable& table, PortEnd end) {
    for (ParamDef& row : table) {
        if (LostOnClose(row, end)) {
            NothingWaits(row);
            row.FileValue.clear();
        } else if (row.Source == ChangeSource::File) {
            // Shown already but not yet written: it waits as the file left it.
            if (row.FileValue.isEmpty()) {
                // A loaded value that is still waiting is kept in preference to the one shown.
                row.FileValue = row.PendingText;
            }
            row.PendingText.clear();
        }
    }
}

QString RefusalText(int refusals) {
    // For example, 1 gives "refused once" and 3 gives "refused 3 times".
    return refusals == 1 ? QStringLiteral("refused once")
                         : QStringLiteral("refused %1 times").arg(refusals);
}
