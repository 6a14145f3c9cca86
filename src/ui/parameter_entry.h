#pragma once

#include "params/param_def.h"
#include "protocol/link_state.h"

#include <QChar>
#include <QString>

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
class ParameterEntry {
public:
    // The failure that a text which is no number causes, as the key error report names it.
    static constexpr int kNoNumberError = 13;
    static constexpr const char* kNoNumberDescription = "Type mismatch";

    ParameterEntry(ParamTable& params, LinkState& state, EntryView& view)
        : params_(params), state_(state), view_(view) {}

    // Whether a typed character reaches the box: digits, backspace, ",", "-", "." and Enter.
    static bool KeyPasses(QChar key);

    void FocusGained(int index);
    // Enter in a box: check it, then mark the row for writing whatever the check found.
    void Enter(int index);
    // Raised before the focus leaves a box; true refuses the focus change.
    bool Validate(int index);
    // After the focus has left a box: while a controller answers, as Enter.
    void FocusLost(int index);

private:
    enum class Check { Accepted, Rejected, NoNumber };
    Check CheckValue(int index);
    void Reject(int index);

    ParamTable& params_;
    LinkState& state_;
    EntryView& view_;
};
