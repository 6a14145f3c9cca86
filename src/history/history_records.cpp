/*
 * Identifies controllers, compares snapshots, and maps the change-source and outcome enums to and
 * from the English texts the store keeps. Each enum value has one entry in a constant table. The
 * *Text functions search a table by enum value. The *OfText functions search it by text and fall
 * back to a default when the text is unknown. The *Shown functions pass the stored text through
 * Qt's translation under the "History" context, for which QT_TRANSLATE_NOOP marks the table texts.
 */
#include "history/history_records.h"

#include "files/parameter_file.h"
#include "params/firmware.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

struct SourceName {
    ChangeSource source;
    const char* text;
};

// A change the program makes itself (a box the firmware's feature set clears) has no source.
constexpr SourceName kSourceNames[] = {
    {ChangeSource::None, QT_TRANSLATE_NOOP("History", "program")},
    {ChangeSource::Typed, QT_TRANSLATE_NOOP("History", "typed")},
    {ChangeSource::CheckBox, QT_TRANSLATE_NOOP("History", "check box")},
    {ChangeSource::File, QT_TRANSLATE_NOOP("History", "loaded file")},
    {ChangeSource::Compare, QT_TRANSLATE_NOOP("History", "compare window")},
};

struct OutcomeName {
    ChangeOutcome outcome;
    const char* text;
};

constexpr OutcomeName kOutcomeNames[] = {
    {ChangeOutcome::Confirmed, QT_TRANSLATE_NOOP("History", "confirmed")},
    {ChangeOutcome::Refused, QT_TRANSLATE_NOOP("History", "refused")},
    {ChangeOutcome::Dropped, QT_TRANSLATE_NOOP("History", "dropped at close")},
    {ChangeOutcome::Unconfirmed,
     QT_TRANSLATE_NOOP("History", "written, not confirmed (link lost)")},
    {ChangeOutcome::PortGone, QT_TRANSLATE_NOOP("History", "lost: port gone")},
    {ChangeOutcome::OtherController,
     QT_TRANSLATE_NOOP("History", "dropped: another controller answered")},
};

}  // namespace

bool SameController(const ControllerId& backup, const std::optional<ControllerId>& connected) {
    // A backup whose serial is kUnknownSerial never matches, not even a connected controller that
    // is also unknown, since controllers of old firmware cannot be told apart. The demo flag takes
    // part through operator==.
    return connected && backup.serial != kUnknownSerial && backup == *connected;
}

ControllerId IdentifyController(const QString& firmware, quint16 serialWord, bool demo) {
    // Firmware older than kSerialNumberFirmware gets kUnknownSerial whatever the word. Otherwise
    // the word is written in decimal, so a word 1234 gives the serial "1234".
    return {FirmwareAtLeast(firmware, kSerialNumberFirmware) ? QString::number(serialWord)
                                                             : kUnknownSerial,
            demo};
}

bool SettingsDiffer(const Snapshot& a, const Snapshot& b) {
    if (a.firmware != b.firmware) {
        return true;
    }
    // Only rows the parameter file saves are compared, so a difference in any other row leaves the
    // two snapshots equal.
    for (int i = 0; i < kParamCount; ++i) {
        if (SavedInParameterFile(i) && a.words[i] != b.words[i]) {
            return true;
        }
    }
    return false;
}

QString SourceText(ChangeSource source) {
    const auto* it = std::find_if(std::begin(kSourceNames), std::end(kSourceNames),
                                  [source](const SourceName& n) { return n.source == source; });
    return QLatin1String(it->text);
}

ChangeSource SourceOfText(const QString& text) {
    const auto* it =
        std::find_if(std::begin(kSourceNames), std::end(kSourceNames),
                     [&text](const SourceName& n) { return text == QLatin1String(n.text); });
    // A text found in no entry reads as None, the source shown as "program".
    return it != std::end(kSourceNames) ? it->source : ChangeSource::None;
}

QString OutcomeText(ChangeOutcome outcome) {
    const auto* it = std::find_if(std::begin(kOutcomeNames), std::end(kOutcomeNames),
                                  [outcome](const OutcomeName& n) { return n.outcome == outcome; });
    return QLatin1String(it->text);
}

QString SourceShown(ChangeSource source) {
    // The untranslated stored text is the translation key; toLatin1 matches the Latin-1 texts of
    // the table.
    return QCoreApplication::translate("History", SourceText(source).toLatin1().constData());
}

QString OutcomeShown(ChangeOutcome outcome) {
    return QCoreApplication::translate("History", OutcomeText(outcome).toLatin1().constData());
}

ChangeOutcome OutcomeOfText(const QString& text) {
    const auto* it =
        std::find_if(std::begin(kOutcomeNames), std::end(kOutcomeNames),
                     [&text](const OutcomeName& n) { return text == QLatin1String(n.text); });
    // A text found in no entry reads as Confirmed.
    return it != std::end(kOutcomeNames) ? it->outcome : ChangeOutcome::Confirmed;
}
