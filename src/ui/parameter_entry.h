#pragma once

#include "model/controller_model.h"
#include "params/param_def.h"

#include <QChar>
#include <QString>

#include <optional>

// What entry needs of the window.
class EntryView {
public:
    virtual ~EntryView() = default;

    virtual QString BoxText(int index) const = 0;
    virtual void SetBoxText(int index, const QString& text) = 0;
    virtual QString CaptionText(int index) const = 0;
    virtual void Nachricht(const QString& text) = 0;
    virtual void Beep() = 0;
    // The system message box with an OK button only.
    virtual void ReportKeyError(const QString& title, const QString& text) = 0;
};

// Typing a value into a parameter box: the key filter, the check against the row's limits on
// Enter and when the focus leaves, and marking the row for the cycle to write.
//
// Only focus moves the user makes between the window's controls count. The window system
// moves the focus too (a menu or popup opening, another window activated, the window disabled
// behind a message); such moves neither validate a box nor take its text as the one to
// restore.
class ParameterEntry {
public:
    // The failure that a text which is no number causes, as the key error report names it.
    static constexpr int kNoNumberError = 13;
    static constexpr const char* kNoNumberDescription = "Type mismatch";

    enum class FocusCause { User, WindowSystem };

    ParameterEntry(ControllerModel& model, EntryView& view)
        : model_(model), params_(model.Rows()), view_(view) {}

    // Whether a key's text is judged at all: typed characters are, editing and control keys
    // (Delete, Backspace, Ctrl+C and the like) are not.
    static bool IsTypedCharacter(QChar key);
    // Whether a typed character reaches the box: digits, backspace, ",", "-", "." and Enter.
    static bool KeyPasses(QChar key);

    void FocusGained(int index, FocusCause cause = FocusCause::User);
    // Enter in a box: check it; a value that passes is marked for writing, a refused one marks
    // nothing.
    void Enter(int index);
    // The focus leaves box index for another control of the window. True refuses the move:
    // the box keeps the focus, and the window returns it there.
    bool FocusLeaving(int index);
    // The box whose refused move is still being undone, if any.
    std::optional<int> RefusedBox() const { return refused_; }
    // The fields were cleared, or the message about the refusal ended: a refused move has
    // nothing left to return to.
    void Reset() { refused_.reset(); }
    // The controller was lost or the port closed, and the fields with it.
    void FieldsCleared();
    // The text box index had when the user entered it.
    QString TextOnFocus(int index) const;
    // What a refused value gives back: the change that waits, else what the controller holds,
    // else, while nothing has been read, the text the box had when the user entered it.
    QString RestoredText(int index) const;

    // The steps of leaving a box, on their own for tests: validate (true refuses) and focus
    // lost (while a controller answers, as Enter).
    bool Validate(int index);
    void FocusLost(int index);

private:
    enum class Check { Accepted, Rejected, NoNumber };
    Check CheckValue(int index);
    void Reject(int index);
    // A value with the locale's group separator: "1,5" under English is no 15.
    void RejectSeparator(int index);
    void Refuse(int index, const QString& message);

    ControllerModel& model_;
    const ParamTable& params_;
    EntryView& view_;
    std::optional<int> refused_;
    unsigned clearings_ = 0;
};
