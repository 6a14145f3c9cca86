#pragma once

#include "params/param_def.h"
#include "ui/field_widgets.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <array>

class QLabel;
class QWidget;

// Changes the controller refuses are sent again at each visit, for as long as it refuses them.
// The user sees which, and how often: in the field's tool tip, and on a line under the status
// line ("1 change refused", its tool tip naming each with its count).
class RefusalNotes {
public:
    RefusalNotes(const ParamTable& params, const FieldWidgets& fields)
        : params_(params), fields_(fields) {}

    // Brings the notes of a row up to date, and the line when its count changed; a widget is
    // touched only when what it shows changed. Every change of a count comes with its row.
    void Update(int row, QLabel& statusLine);

private:
    void UpdateLine(QLabel& statusLine);

    const ParamTable& params_;
    const FieldWidgets& fields_;
    std::array<int, kParamCount> shown_{};
    QHash<const QWidget*, QString> ownToolTips_;  // as the window built them
    QPointer<QLabel> line_;
};
