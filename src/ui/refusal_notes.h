#pragma once

#include "params/param_def.h"
#include "ui/field_widgets.h"

#include <QHash>
#include <QString>

#include <array>

class QWidget;

// Changes the controller refuses are sent again at each visit, for as long as it refuses them.
// The user sees which, and how often: in the field's tool tip and on the status line.
class RefusalNotes {
public:
    RefusalNotes(const ParamTable& params, const FieldWidgets& fields)
        : params_(params), fields_(fields) {}

    // The status caption with the refused changes named after it.
    QString Status(const QString& caption) const;
    // Brings the tool tips up to date; a field touched only when its count changed.
    void Update();

private:
    const ParamTable& params_;
    const FieldWidgets& fields_;
    std::array<int, kParamCount> shown_{};
    QHash<const QWidget*, QString> ownToolTips_;  // as the window built them
};
