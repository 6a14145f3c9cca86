#include "ui/parameter_entry.h"

#include <QCoreApplication>

#include "params/changes.h"
#include "params/conversions.h"
#include "params/number_text.h"
#include "ui/messages.h"

namespace {

// An empty box reads as a value above every limit, so Enter on it is rejected.
const QString kEmptyBoxValue = QStringLiteral("99999999");
constexpr char16_t kEnter = 13;
constexpr char16_t kBackspace = 8;

}  // namespace

bool ParameterEntry::IsTypedCharacter(QChar key) {
    return key.isPrint();
}

bool ParameterEntry::KeyPasses(QChar key) {
    const char16_t k = key.unicode();
    return (k >= u'0' && k <= u'9') || k == kBackspace || k == u',' || k == u'-' || k == u'.' ||
           k == kEnter;
}

void ParameterEntry::FocusGained(int index, FocusCause cause) {
    if (refused_) {
        // The focus is on its way back to the refused box, whose text is the one to restore.
        if (*refused_ == index) {
            refused_.reset();
        }
        return;
    }
    // A box the user comes back to after a menu or another window keeps the text of the entry
    // that is still open. Any other gain of the focus starts an entry in this box, and ends
    // whatever entry another box had.
    if (cause == FocusCause::WindowSystem && model_.EntryText(index)) {
        return;
    }
    model_.StartEntry(index, view_.BoxText(index));
}

QString ParameterEntry::TextOnFocus(int index) const {
    if (const std::optional<QString>& onFocus = model_.EntryText(index)) {
        return *onFocus;
    }
    // No entry was seen to start: what the row shows when nobody types.
    const ParamDef& row = params_[index];
    if (row.Source != ChangeSource::None) {
        return row.PendingText;
    }
    return model_.HeldText(index);
}

void ParameterEntry::FieldsCleared() {
    Reset();
    ++clearings_;
    model_.EndEntries();
}

QString ParameterEntry::RestoredText(int index) const {
    const ParamDef& row = params_[index];
    // A change that waits stays what the box shows: it is still to be written.
    if (row.Source != ChangeSource::None) {
        return WaitingText(row);
    }
    if (const QString held = model_.HeldText(index); !held.isEmpty()) {
        return held;
    }
    return TextOnFocus(index);
}

void ParameterEntry::Enter(int index) {
    switch (CheckValue(index)) {
        case Check::Accepted:
            // The cycle writes this text, whatever is typed into the box afterwards.
            model_.MarkChange(index, view_.BoxText(index), ChangeSource::Typed);
            return;
        case Check::Rejected:
            // Refused: nothing is marked, the box shows the controller's value again.
            return;
        case Check::NoNumber: {
            const unsigned clearings = clearings_;
            view_.ReportKeyError(Msg()[800] + QStringLiteral("Parameter_KeyPress"),
                                 Msg()[801] + QString::number(kNoNumberError) +
                                     QStringLiteral(": ") + QLatin1String(kNoNumberDescription));
            // The report waits for the user while the line goes on. A controller lost
            // meanwhile took the entry and the field with it.
            if (clearings_ == clearings) {
                view_.SetBoxText(index, RestoredText(index));
            }
            return;
        }
    }
}

bool ParameterEntry::FocusLeaving(int index) {
    if (refused_) {
        // A box passed on the way back to the refused one is not left by the user.
        return false;
    }
    if (Validate(index)) {
        refused_ = index;
        return true;
    }
    FocusLost(index);
    // The user left the box: its entry is over.
    model_.EndEntry(index);
    return false;
}

bool ParameterEntry::Validate(int index) {
    switch (CheckValue(index)) {
        case Check::Accepted:
            return false;
        case Check::NoNumber:
            // Leaving a box that holds no number is refused like a value out of range.
            Reject(index);
            return true;
        case Check::Rejected:
            return true;
    }
    return false;
}

void ParameterEntry::FocusLost(int index) {
    if (model_.Answering()) {
        Enter(index);
    }
}

ParameterEntry::Check ParameterEntry::CheckValue(int index) {
    if (view_.BoxText(index).isEmpty()) {
        view_.SetBoxText(index, kEmptyBoxValue);
    }
    if (HasGroupSeparator(view_.BoxText(index))) {
        RejectSeparator(index);
        return Check::Rejected;
    }
    const std::optional<float> value = ParseNumber(view_.BoxText(index));
    if (!value) {
        return Check::NoNumber;
    }
    const ParamDef& row = params_[index];
    if (*value > row.MaxValue || *value < row.MinValue) {
        Reject(index);
        return Check::Rejected;
    }
    return Check::Accepted;
}

void ParameterEntry::Reject(int index) {
    const ParamDef& row = params_[index];
    // One sentence, so that a language may put the words in its own order.
    Refuse(index, QCoreApplication::translate("Entry", "the value of %1 must be between %2 and %3")
                      .arg(view_.CaptionText(index), DisplayText(row.MinValue),
                           DisplayText(row.MaxValue)));
}

void ParameterEntry::RejectSeparator(int index) {
    const QLocale locale;
    Refuse(index,
           QCoreApplication::translate("Entry",
                                       "the value of %1 must be written with \"%2\" as the "
                                       "decimal separator and without \"%3\"")
               .arg(view_.CaptionText(index), locale.decimalPoint(), locale.groupSeparator()));
}

void ParameterEntry::Refuse(int index, const QString& message) {
    view_.Nachricht(message);
    view_.SetBoxText(index, RestoredText(index));
    view_.Beep();
}
