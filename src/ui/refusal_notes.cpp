#include "ui/refusal_notes.h"

#include "params/changes.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace {

// Under the status line, left of the serial number's caption; in twips.
constexpr double kLineLeft = 120;
constexpr double kLineTop = 495;
constexpr double kLineWidth = 1680;
constexpr double kLineHeight = 255;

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

void RefusalNotes::Update(int row, QLabel& statusLine) {
    const int refusals = params_[row].Refusals;
    if (refusals == shown_[row]) {
        return;
    }
    const QString note =
        QCoreApplication::translate("Entry", "the controller ") + RefusalText(refusals) +
        QCoreApplication::translate("Entry", " this value; it is sent again at each visit");
    for (QWidget* widget : WidgetsOf(fields_, row)) {
        if (!ownToolTips_.contains(widget)) {
            ownToolTips_.insert(widget, widget->toolTip());
        }
        const QString own = ownToolTips_.value(widget);
        widget->setToolTip(refusals == 0   ? own
                           : own.isEmpty() ? note
                                           : own + QLatin1Char('\n') + note);
    }
    shown_[row] = refusals;
    UpdateLine(statusLine);
}

void RefusalNotes::UpdateLine(QLabel& statusLine) {
    QStringList refused;
    for (const ParamDef& row : params_) {
        if (row.Refusals > 0) {
            refused << row.Name + QLatin1Char(' ') + RefusalText(row.Refusals);
        }
    }
    if (line_.isNull()) {
        line_ = new QLabel(statusLine.parentWidget());
        line_->setObjectName(QStringLiteral("refusalLine"));
        line_->setGeometry(TwipsRect(kLineLeft, kLineTop, kLineWidth, kLineHeight));
        line_->setFont(statusLine.font());
        line_->setAttribute(Qt::WA_TranslucentBackground);
        QPalette red = line_->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        line_->setPalette(red);
    }
    line_->setText(
        refused.size() == 1
            ? QCoreApplication::translate("Entry", "1 change refused")
            : QCoreApplication::translate("Entry", "%1 changes refused").arg(refused.size()));
    line_->setToolTip(refused.join(QLatin1Char('\n')));
    line_->setVisible(!refused.isEmpty());
}
