#pragma once

#include "params/param_def.h"
#include "ui/monitor_file_prompt.h"

#include <QWidget>

class QCheckBox;
class QPushButton;
class QTableView;
class TrafficLog;
class TrafficTableModel;

// The traffic part of the link monitor: one line per frame out and reply in, errors in
// colour, with "errors only", pause and "save as...".
class TrafficView final : public QWidget {
public:
    TrafficView(const TrafficLog& log, const ParamTable& params, const MonitorFilePrompt& prompt,
                QWidget* parent = nullptr);

    // Catches up with the log, unless paused.
    void Refresh();

    QTableView* Table() const { return table_; }
    TrafficTableModel* Model() const { return model_; }
    QCheckBox* ErrorsOnly() const { return errorsOnly_; }
    QPushButton* Pause() const { return pause_; }
    QPushButton* SaveAs() const { return saveAs_; }

private:
    void Save();

    const ParamTable& params_;
    const MonitorFilePrompt& prompt_;
    TrafficTableModel* model_ = nullptr;
    QTableView* table_ = nullptr;
    QCheckBox* errorsOnly_ = nullptr;
    QPushButton* pause_ = nullptr;
    QPushButton* saveAs_ = nullptr;
};
