/*
 * Builds a two-column form for the link monitor's eleven figures and refreshes its values from a
 * FigureValues record. The constructor makes one caption label and one value label per entry of
 * kCaptions, in that order, so a caption's index is also its value's index. Show formats the
 * fields in that same order and replaces only texts that changed, and Value finds a value label by
 * matching its caption's text.
 */
#include "ui/figures_view.h"

#include "ui/language.h"

#include <QFormLayout>
#include <QLabel>
#include <QLocale>

namespace {

// The order here must match the order of the texts built in Show, since both are read by the same
// index.
constexpr std::array<const char*, FiguresView::kFigures> kCaptions{
    QT_TRANSLATE_NOOP("LinkMonitor", "exchanges"),
    QT_TRANSLATE_NOOP("LinkMonitor", "exchanges per second"),
    QT_TRANSLATE_NOOP("LinkMonitor", "time-outs"),
    QT_TRANSLATE_NOOP("LinkMonitor", "bad replies"),
    QT_TRANSLATE_NOOP("LinkMonitor", "refusals"),
    QT_TRANSLATE_NOOP("LinkMonitor", "recoveries"),
    QT_TRANSLATE_NOOP("LinkMonitor", "bytes out"),
    QT_TRANSLATE_NOOP("LinkMonitor", "bytes in"),
    QT_TRANSLATE_NOOP("LinkMonitor", "line use"),
    QT_TRANSLATE_NOOP("LinkMonitor", "unconfirmed changes"),
    QT_TRANSLATE_NOOP("LinkMonitor", "time connected"),
};

// Hours do not wrap at 24: 90061000 ms is 90061 s, shown as "25:01:01"; minutes and seconds are
// padded to two digits.
QString Duration(qint64 ms) {
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

FiguresView::FiguresView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QFormLayout(this);
    layout->setLabelAlignment(Qt::AlignLeft);
    for (int i = 0; i < kFigures; ++i) {
        captions_[i] = new QLabel(this);
        SetTranslatedText(captions_[i], "LinkMonitor", QString::fromLatin1(kCaptions[i]));
        values_[i] = new QLabel(this);
        values_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Thirteen digits' width in the label's own font keeps the value column at one width as
        // the counts grow to that length.
        values_[i]->setMinimumWidth(
            values_[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")));
        layout->addRow(captions_[i], values_[i]);
    }
}

void FiguresView::Show(const FigureValues& v) {
    const QLocale locale;
    // Line use is a share that is scaled by 100, so 0.256 is shown as "25.6 %", with the locale's
    // decimal separator.
    const std::array<QString, kFigures> texts{
        locale.toString(v.exchanges),
        locale.toString(v.exchangesPerSecond, 'f', 1),
        locale.toString(v.timeOuts),
        locale.toString(v.badReplies),
        locale.toString(v.refusals),
        locale.toString(v.recoveries),
        locale.toString(v.bytesOut),
        locale.toString(v.bytesIn),
        locale.toString(100.0 * v.lineUse, 'f', 1) + QStringLiteral(" %"),
        locale.toString(v.unconfirmed),
        Duration(v.connectedMs),
    };
    for (int i = 0; i < kFigures; ++i) {
        if (values_[i]->text() != texts[i]) {
            values_[i]->setText(texts[i]);
        }
    }
}

// The captions are compared as their labels show them, so a caption that matches none gives null.
QLabel* FiguresView::Value(const QString& caption) const {
    for (int i = 0; i < kFigures; ++i) {
        if (captions_[i]->text() == caption) {
            return values_[i];
        }
    }
    return nullptr;
}
