#pragma once

#include "files/parameter_compare.h"
#include "params/param_def.h"
#include "ui/coalesced_call.h"

#include <QDialog>

#include <functional>
#include <map>
#include <utility>

class ControllerModel;
class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The compare window: what a set of parameter values would change on the controller, one line
// per row with a tick, and "write" for the ticked lines. It is modal over the main window and
// follows the controller model while open: a value read again, a change confirmed, a
// controller that falls silent show at once. The comparison itself is CompareWithShown; this
// window only shows it.
class CompareWindow final : public QDialog {
    Q_OBJECT
public:
    enum Column { CaptionColumn, UnitColumn, ControllerColumn, SourceColumn, TickColumn };

    // Opens itself over the window over; it deletes itself when closed.
    CompareWindow(ControllerModel& model, QWidget& over, CompareSource source);

    // "compare with file...": asks for the file as a load does, reads it as a load does, and
    // opens the window on its lines. askFileName returns an empty name when cancelled; tell
    // shows why a file cannot be read.
    static void CompareWithFile(ControllerModel& model, QWidget& over,
                                const std::function<QString()>& askFileName,
                                const std::function<void(const QString&)>& tell);

    // For tests and screenshots.
    QTreeWidget* Lines() const { return lines_; }
    QPushButton* WriteButton() const { return write_; }
    QPushButton* SelectNoneButton() const { return selectNone_; }
    QPushButton* CancelButton() const { return cancel_; }
    QCheckBox* ShowUnchanged() const { return showUnchanged_; }
    QLabel* SilentNotice() const { return silent_; }
    const Comparison& Current() const { return comparison_; }
    // The item of the line for source line number and box (-1 for a field); null if none.
    QTreeWidgetItem* Item(int number, int box = -1) const;

    // Where "compare again?" is asked after a write that unlocked lines (true: compare again);
    // tests answer without a dialog.
    // Asks whether to compare again and answers through the callback: true to compare again.
    using CompareAgainPrompt =
        std::function<void(const QString& question, std::function<void(bool again)> answer)>;
    void SetCompareAgainPrompt(CompareAgainPrompt prompt);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using LineKey = std::pair<int, int>;  // source line number, box

    void SizeToLines();
    void Refresh();
    ShownParameters TakeShown() const;
    // Whether a write may go ahead: the controller is settled and has confirmed what this
    // window wrote before it compared again.
    bool MayWrite() const;
    void ShowLines();
    void ShowTitle();
    void ToggleCurrentTick();
    void FillItem(QTreeWidgetItem* item, const CompareLine& line) const;
    bool Ticked(const CompareLine& line) const;
    int TickedCount() const;
    void ChooseAll(bool ticked);
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void UpdateControls();
    void Write();
    // After a write: the comparison starts again from what the window shows now, and waits
    // for the controller to confirm what was written.
    void StartAgain(const std::vector<CompareLine>& written);
    // Lines the former mode locked that the mode written lets be changed now.
    int UnlockedLines(const Comparison& before) const;

    ControllerModel& model_;
    const ParamTable& params_;
    CoalescedCall refreshSoon_{this, [this] { Refresh(); }};
    CompareSource source_;
    std::array<quint32, kParamCount> changesAtOpening_{};
    ShownParameters shown_;
    Comparison comparison_;
    // The user's ticks by line; a line that can be ticked and has none here is ticked.
    std::map<LineKey, bool> chosen_;
    // The rows an earlier write of this window handed over, until the controller confirms them.
    std::vector<int> awaiting_;
    CompareAgainPrompt compareAgainPrompt_;

    QTreeWidget* lines_;
    QLabel* silent_;
    QCheckBox* showUnchanged_;
    QPushButton* selectAll_;
    QPushButton* selectNone_;
    QPushButton* write_;
    QPushButton* cancel_;
};
