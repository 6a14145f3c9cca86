#pragma once

#include "history/history_records.h"
#include "report/setup_report.h"

#include <QDialog>

#include <functional>
#include <optional>

class LinkMonitor;
class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class ControllerHistory;
class ControllerModel;
class LinkEvents;

// File › "setup report...": the technician's name and a remark (both remembered), which
// changes to list, whether to add the trend, and "save as PDF..." or "print...". The report
// shows what the main window shows when the button is pressed.
class SetupReportDialog final : public QDialog {
    Q_OBJECT
public:
    // The sources of the report: what the model holds, the history's records of the
    // controller, the line's events, the monitor's trend.
    struct Sources {
        const ControllerModel& model;
        ControllerHistory& history;
        LinkEvents& events;
        LinkMonitor& monitor;
    };
    SetupReportDialog(const Sources& sources, QWidget& over);
    ~SetupReportDialog() override;

    // Puts "setup report..." into menu before the entry before; it is offered while a
    // controller answers and every row has been read.
    static void AddMenuEntry(QMenu& menu, QAction* before, const Sources& sources, QWidget& over);

    // The report as it would be saved now.
    SetupReport Report() const;

    // Where "save as PDF..." asks for a file (empty: cancelled); tests answer without a dialog.
    void SetFileNamePrompt(std::function<QString()> prompt);

    QLineEdit* Technician() const { return technician_; }
    QCheckBox* WithTrend() const { return withTrend_; }
    QPushButton* SavePdf() const { return savePdf_; }
    QPushButton* Print() const { return print_; }
    QLabel* HistoryNote() const { return historyNote_; }
    // Whether the history's records of the controller have come.
    bool RecordsKnown() const { return records_.has_value(); }

private:
    void FetchRecords();
    void ShowHistoryNote(const QString& text);
    void Save();
    void PrintOnPrinter();
    void Remember() const;

    Sources sources_;
    const ParamTable& params_;
    LinkMonitor& monitor_;
    std::optional<ControllerRecords> records_;
    std::function<QString()> fileNamePrompt_;
    QLineEdit* technician_ = nullptr;
    QLineEdit* remark_ = nullptr;
    QButtonGroup* since_ = nullptr;
    QDateEdit* date_ = nullptr;
    QCheckBox* withTrend_ = nullptr;
    QComboBox* trendWindow_ = nullptr;
    QPushButton* savePdf_ = nullptr;
    QPushButton* print_ = nullptr;
    QLabel* historyNote_ = nullptr;
};
