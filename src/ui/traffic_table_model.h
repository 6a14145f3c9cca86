#pragma once

#include "monitor/traffic_log.h"
#include "params/param_def.h"

#include <QAbstractTableModel>

// The traffic log as rows of a table: time, direction, bytes, meaning. It catches up with the
// log only when told to (Refresh), so the view redraws at its own pace, not per frame; each
// line is decoded only when it is drawn.
class TrafficTableModel final : public QAbstractTableModel {
public:
    enum Column { Time, Direction, Bytes, Meaning, ColumnCount };

    TrafficTableModel(const TrafficLog& log, const ParamTable& params, QObject* parent = nullptr);

    void SetErrorsOnly(bool errorsOnly);
    bool ErrorsOnly() const { return errorsOnly_; }
    // Takes the lines that came and drops those that went since the last refresh.
    void Refresh();
    // The line shown in a row; null when it has left the log since.
    const TrafficLine* Line(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    quint64 Added() const;
    std::size_t Kept() const;

    const TrafficLog& log_;
    const ParamTable& params_;
    bool errorsOnly_ = false;
    quint64 first_ = 0;  // number of the line in row 0
    quint64 end_ = 0;    // number after the line in the last row
};
