#include "ui/setup_report_dialog.h"

#include "files/parameter_file_io.h"
#include "model/controller_model.h"
#include "monitor/link_monitor.h"
#include "protocol/link_events.h"
#include "report/report_document.h"
#include "report/trend_picture.h"
#include "ui/controller_history.h"
#include "ui/language.h"
#include "ui/window_placement.h"
#include "version.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

const QString kTechnicianKey = QStringLiteral("setupReport/technician");
const QString kRemarkKey = QStringLiteral("setupReport/remark");
constexpr std::array<int, 3> kTrendMinutes{1, 10, 60};

QSettings Settings() {
    return QSettings(QCoreApplication::applicationName());
}

}  // namespace

SetupReportDialog::SetupReportDialog(const Sources& sources, QWidget& over)
    : QDialog(&over), sources_(sources), params_(sources.model.Rows()), monitor_(sources.monitor) {
    PlaceBesideMain(*this);
    setWindowTitle(QCoreApplication::translate("SetupReport", "setup report"));
    fileNamePrompt_ = [this] {
        return QFileDialog::getSaveFileName(
            this, QCoreApplication::translate("SetupReport", "save setup report"), QString(),
            QCoreApplication::translate("SetupReport", "PDF files (*.pdf)"));
    };
    technician_ = new QLineEdit(Settings().value(kTechnicianKey).toString(), this);
    remark_ = new QLineEdit(Settings().value(kRemarkKey).toString(), this);

    since_ = new QButtonGroup(this);
    auto* sinceBox = new QVBoxLayout;
    const std::array<std::pair<ChangesFrom, const char*>, 3> choices{{
        {ChangesFrom::ThisConnection, QT_TRANSLATE_NOOP("SetupReport", "this connection")},
        {ChangesFrom::LastBackup, QT_TRANSLATE_NOOP("SetupReport", "the last backup")},
        {ChangesFrom::Date, QT_TRANSLATE_NOOP("SetupReport", "a date:")},
    }};
    date_ = new QDateEdit(QDate::currentDate(), this);
    date_->setCalendarPopup(true);
    for (const auto& [from, caption] : choices) {
        auto* button = new QRadioButton(QCoreApplication::translate("SetupReport", caption), this);
        since_->addButton(button, static_cast<int>(from));
        if (from == ChangesFrom::Date) {
            auto* row = new QHBoxLayout;
            row->addWidget(button);
            row->addWidget(date_);
            row->addStretch();
            sinceBox->addLayout(row);
        } else {
            sinceBox->addWidget(button);
        }
    }
    since_->button(static_cast<int>(ChangesFrom::ThisConnection))->setChecked(true);
    historyNote_ = new QLabel(
        QCoreApplication::translate("SetupReport", "reading the controller history..."), this);
    // The note comes when the history answers, after the dialog was placed on the screen: it
    // breaks into lines rather than widening the dialog past the screen's edge.
    historyNote_->setWordWrap(true);
    historyNote_->setMinimumHeight(2 * historyNote_->fontMetrics().lineSpacing());
    sinceBox->addWidget(historyNote_);

    // The trend is there once the link monitor has been opened and values came in.
    const bool trendRecorded = monitor_.trend.Size(0) + monitor_.trend.Size(1) > 0;
    withTrend_ =
        new QCheckBox(QCoreApplication::translate("SetupReport", "trend of the last"), this);
    trendWindow_ = new QComboBox(this);
    for (const int minutes : kTrendMinutes) {
        trendWindow_->addItem(QCoreApplication::translate("SetupReport", "%1 min").arg(minutes),
                              minutes);
    }
    trendWindow_->setCurrentIndex(1);
    withTrend_->setEnabled(trendRecorded);
    trendWindow_->setEnabled(trendRecorded);
    if (!trendRecorded) {
        withTrend_->setToolTip(
            QCoreApplication::translate("SetupReport", "the link monitor has recorded no trend"));
    }
    auto* trendRow = new QHBoxLayout;
    trendRow->addWidget(withTrend_);
    trendRow->addWidget(trendWindow_);
    trendRow->addStretch();

    auto* form = new QFormLayout;
    form->addRow(QCoreApplication::translate("SetupReport", "technician:"), technician_);
    form->addRow(QCoreApplication::translate("SetupReport", "remark:"), remark_);
    form->addRow(QCoreApplication::translate("SetupReport", "changes since:"), sinceBox);
    form->addRow(QCoreApplication::translate("SetupReport", "include:"), trendRow);

    auto* buttons = new QDialogButtonBox(this);
    savePdf_ = buttons->addButton(QCoreApplication::translate("SetupReport", "save as PDF..."),
                                  QDialogButtonBox::AcceptRole);
    print_ = buttons->addButton(QCoreApplication::translate("SetupReport", "print..."),
                                QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    savePdf_->setDefault(true);
    connect(savePdf_, &QPushButton::clicked, this, &SetupReportDialog::Save);
    connect(print_, &QPushButton::clicked, this, &SetupReportDialog::PrintOnPrinter);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    FetchRecords();
}

SetupReportDialog::~SetupReportDialog() {
    Remember();
}

void SetupReportDialog::AddMenuEntry(QMenu& menu, QAction* before, const Sources& sources,
                                     QWidget& over) {
    auto* entry = new QAction(&menu);
    SetTranslatedText(entry, "SetupReport",
                      QStringLiteral(QT_TRANSLATE_NOOP("SetupReport", "setup report...")));
    entry->setObjectName(QStringLiteral("mnuSetupReport"));
    entry->setEnabled(false);
    const ControllerModel& model = sources.model;
    QObject::connect(&menu, &QMenu::aboutToShow, entry,
                     [entry, &model] { entry->setEnabled(model.EveryRowRead()); });
    QObject::connect(entry, &QAction::triggered, &over, [sources, &over] {
        auto* dialog = new SetupReportDialog(sources, over);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    });
    menu.insertAction(before, entry);
}

void SetupReportDialog::SetFileNamePrompt(std::function<QString()> prompt) {
    fileNamePrompt_ = std::move(prompt);
}

void SetupReportDialog::FetchRecords() {
    const std::optional<ControllerId>& controller = sources_.history.Recorder().Connected();
    if (!controller) {
        ShowHistoryNote(QCoreApplication::translate("SetupReport",
                                                    "the controller history does not know this "
                                                    "controller yet"));
        return;
    }
    QPointer<SetupReportDialog> self(this);
    sources_.history.Store().FetchRecords(*controller, [self](const ControllerRecords& records) {
        if (self.isNull()) {
            return;
        }
        self->records_ = records;
        self->ShowHistoryNote(QCoreApplication::translate("SetupReport",
                                                          "the history holds %1 changes and %2 "
                                                          "backups of this controller")
                                  .arg(records.journal.size())
                                  .arg(records.snapshots.size()));
    });
}

void SetupReportDialog::ShowHistoryNote(const QString& text) {
    historyNote_->setText(text);
    // A note of more lines than there is room for makes the dialog taller, never wider.
    const int needed = historyNote_->heightForWidth(historyNote_->width());
    if (isVisible() && needed > historyNote_->height()) {
        resize(width(), height() + needed - historyNote_->height());
    }
}

SetupReport SetupReportDialog::Report() const {
    SetupReport report;
    report.program = QStringLiteral("Velto Configurator ") + QLatin1String(kVeltoVersion);
    report.time = QDateTime::currentDateTime();
    report.technician = technician_->text();
    report.remark = remark_->text();
    const ControllerModel& model = sources_.model;
    report.firmware = model.Version();
    report.serial = model.SerialNumber();
    report.port = model.Demo() ? QCoreApplication::translate("SetupReport", "demo controller")
                               : model.PortName();
    const qint64 sinceOpen = sources_.events.SinceOpen();
    report.connectedSince = report.time.addMSecs(-sinceOpen);
    report.shown = ShownBy(model);
    const auto from = static_cast<ChangesFrom>(since_->checkedId());
    const QDateTime since =
        from == ChangesFrom::Date ? date_->date().startOfDay() : report.connectedSince;
    TakeChanges(report, records_.value_or(ControllerRecords{}), from, since);
    if (withTrend_->isEnabled() && withTrend_->isChecked()) {
        const int minutes = trendWindow_->currentData().toInt();
        report.trend =
            TrendPicture(monitor_.trend, sources_.events.SinceStart(), qint64{minutes} * 60 * 1000);
        report.trendCaption =
            QCoreApplication::translate("SetupReport", "the last %1 min").arg(minutes);
    }
    return report;
}

void SetupReportDialog::Remember() const {
    QSettings settings = Settings();
    settings.setValue(kTechnicianKey, technician_->text());
    settings.setValue(kRemarkKey, remark_->text());
}

void SetupReportDialog::Save() {
    Remember();
    const QString name = fileNamePrompt_();
    if (name.isEmpty()) {
        return;
    }
    if (!SaveReportPdf(name, Report(), params_)) {
        QMessageBox::warning(
            this, windowTitle(),
            QCoreApplication::translate("SetupReport", "The setup report could not be saved:\n") +
                name);
        return;
    }
    accept();
}

void SetupReportDialog::PrintOnPrinter() {
    Remember();
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const std::unique_ptr<QTextDocument> document = ReportDocument(Report(), params_);
    PrintReport(*document, printer);
    accept();
}
