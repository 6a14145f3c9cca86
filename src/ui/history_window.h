#pragma once

#include "history/history_listing.h"
#include "history/history_records.h"
#include "params/param_def.h"

#include <QWidget>

#include <functional>
#include <optional>

class BackgroundHistory;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// "controller history": on the left the controllers known, on the right the backups and
// changes of the one selected, newest first. It is not modal; it follows the store while
// open, and says "history off" when there is none.
class HistoryWindow final : public QWidget {
    Q_OBJECT
public:
    // The most records listed at once: a filter finds older ones. More would hold up the
    // main window, and with it the line, each time the list is filled.
    static constexpr std::size_t kMaxListed = 1000;
    // Records stored in a burst (a loaded file) fill the list once.
    static constexpr int kRefreshDelayMs = 300;

    enum ControllerColumn { SerialColumn, LastConnectionColumn };
    enum RecordColumn {
        TimeColumn,
        EntryColumn,
        BeforeColumn,
        AfterColumn,
        OutcomeColumn,
        SourceColumn
    };

    // boxes: the check boxes' captions, as the main window shows them.
    HistoryWindow(BackgroundHistory& history, const ParamTable& params, BoxCaptions boxes,
                  QWidget* transientFor = nullptr);

    // Where "export as parameter file..." asks for a file name (empty: cancelled); tests
    // answer without a dialog.
    void SetFileNamePrompt(std::function<QString()> prompt);

    // Reads the controllers, and the records of the one selected, again.
    void Refresh();

    // The controller selected, and the backup selected in its records.
    std::optional<ControllerId> SelectedController() const;
    std::optional<Snapshot> SelectedSnapshot() const;

    // For tests and screenshots.
    QTreeWidget* Controllers() const { return controllers_; }
    QTreeWidget* Records() const { return records_; }
    QLineEdit* Filter() const { return filter_; }
    QLabel* OffNotice() const { return off_; }
    QPushButton* CompareButton() const { return compare_; }
    QPushButton* ExportButton() const { return export_; }

signals:
    // "compare with this backup".
    void compareRequested(const Snapshot& snapshot);

private:
    void ShowState();
    void ShowControllers(const std::vector<KnownController>& controllers);
    void FetchRecords();
    void ShowRecords();
    void UpdateButtons();
    void Export();

    BackgroundHistory& history_;
    const ParamTable& params_;
    const BoxCaptions boxes_;
    std::vector<KnownController> known_;
    ControllerRecords shownRecords_;
    std::function<QString()> fileNamePrompt_;

    QLabel* off_;
    QLabel* more_;
    QTimer* refresh_;
    QTreeWidget* controllers_;
    QLineEdit* filter_;
    QTreeWidget* records_;
    QPushButton* compare_;
    QPushButton* export_;
};
