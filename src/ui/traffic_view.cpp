/*
 * Builds the traffic table over a TrafficTableModel and wires its three controls. The errors-only
 * box switches the model and jumps to the newest row. The pause button stops Refresh from catching
 * up, and catches up when released. Save writes the shown rows as text. The owner calls Refresh to
 * move the table on.
 */
#include "ui/traffic_view.h"

#include "monitor/traffic_log.h"
#include "ui/language.h"
#include "ui/traffic_delegate.h"
#include "ui/traffic_table_model.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTextStream>
#include <QVBoxLayout>

TrafficView::TrafficView(const TrafficLog& log, const ParamTable& params,
                         const MonitorFilePrompt& prompt, QWidget* parent)
    : QWidget(parent), params_(params), prompt_(prompt) {
    model_ = new TrafficTableModel(log, params, this);
    table_ = new QTableView(this);
    table_->setModel(model_);
    // The delegate draws each cell's text in one pass, and it counts on the fixed-pitch font set
    // on the next line.
    table_->setItemDelegate(new TrafficDelegate(table_));
    table_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // A fixed row height lets the view place 100 000 rows without measuring them.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    QHeaderView* header = table_->horizontalHeader();
    header->setStretchLastSection(true);
    const int digit = table_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Widths are counted in digits of the table's fixed font, so they follow its size; the meaning
    // column stretches over whatever is left.
    header->resizeSection(TrafficTableModel::Time, 12 * digit);
    header->resizeSection(TrafficTableModel::Direction, 10 * digit);
    header->resizeSection(TrafficTableModel::Bytes, 26 * digit);

    errorsOnly_ = new QCheckBox(this);
    SetTranslatedText(errorsOnly_, "LinkMonitor",
                      QStringLiteral(QT_TRANSLATE_NOOP("LinkMonitor", "errors only")));
    pause_ = new QPushButton(this);
    SetTranslatedText(pause_, "LinkMonitor",
                      QStringLiteral(QT_TRANSLATE_NOOP("LinkMonitor", "pause")));
    pause_->setCheckable(true);
    saveAs_ = new QPushButton(this);
    SetTranslatedText(saveAs_, "LinkMonitor",
                      QStringLiteral(QT_TRANSLATE_NOOP("LinkMonitor", "save as...")));
    connect(errorsOnly_, &QCheckBox::toggled, this, [this](bool on) {
        model_->SetErrorsOnly(on);
        table_->scrollToBottom();
    });
    // While paused, Refresh returns at once; releasing the button catches up with what came in
    // meanwhile.
    connect(pause_, &QPushButton::toggled, this, [this] { Refresh(); });
    connect(saveAs_, &QPushButton::clicked, this, [this] { Save(); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(errorsOnly_);
    controls->addStretch();
    controls->addWidget(pause_);
    controls->addWidget(saveAs_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(table_);
}

void TrafficView::Refresh() {
    if (pause_->isChecked()) {
        return;
    }
    const int rows = model_->rowCount();
    model_->Refresh();
    // The table follows the newest row when rows came or went, or when it was empty before; when
    // the row count stays the same, the scroll position is left as the user set it.
    if (model_->rowCount() != rows || rows == 0) {
        table_->scrollToBottom();
    }
}

void TrafficView::Save() {
    const QString name = prompt_(QCoreApplication::translate("LinkMonitor", "save traffic"),
                                 QCoreApplication::translate("LinkMonitor", "Text files (*.txt)"));
    // Nothing is saved when the prompt gives no name.
    if (name.isEmpty()) {
        return;
    }
    // What the table shows, paused or not, of what the log still holds.
    SaveMonitorFile(this, name, [&](QTextStream& out) {
        for (int row = 0; row < model_->rowCount(); ++row) {
            // Rows whose line the log has dropped since the last refresh are skipped.
            if (const TrafficLine* line = model_->Line(row)) {
                out << LineText(*line, params_) << '\n';
            }
        }
    });
}
