#include "ui/refusal_notes.h"

#include "params/changes.h"
#include "protocol/cycle_view.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStringList>

namespace {

QList<QWidget*> WidgetsOf(const FieldWidgets& fields, int row) {
    if (row == kRowOptions || row == kRowInverts) {
        const auto& boxes = row == kRowOptions ? fields.cbOption : fields.cbInvert;
        return {boxes.begin(), boxes.end()};
    }
    if (QLineEdit* box = fields.Box(row)) {
        return {box};
    }
    return {};
}

}  // namespace

QString RefusalNotes::Status(const QString& caption) const {
    if (caption != kStatusConnected) {
        return caption;
    }
    QStringList refused;
    for (const ParamDef& row : params_) {
        if (row.Refusals > 0) {
            refused << row.Name + QLatin1Char(' ') + RefusalText(row.Refusals);
        }
    }
    return refused.isEmpty() ? caption
                             : caption + QLatin1Char(' ') + refused.join(QStringLiteral(", "));
}

void RefusalNotes::Update() {
    for (int i = 0; i < kParamCount; ++i) {
        const int refusals = params_[i].Refusals;
        if (refusals == shown_[i]) {
            continue;
        }
        const QString note = QStringLiteral("the controller ") + RefusalText(refusals) +
                             QStringLiteral(" this value; it is sent again at each visit");
        for (QWidget* widget : WidgetsOf(fields_, i)) {
            if (!ownToolTips_.contains(widget)) {
                ownToolTips_.insert(widget, widget->toolTip());
            }
            const QString own = ownToolTips_.value(widget);
            widget->setToolTip(refusals == 0   ? own
                               : own.isEmpty() ? note
                                               : own + QLatin1Char('\n') + note);
        }
        shown_[i] = refusals;
    }
}
