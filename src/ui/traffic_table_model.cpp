/*
 * Shows the traffic log, or only its errors, as a four-column table whose rows are a window of
 * line numbers, first_ up to end_, counted over every line the log ever took. Refresh moves that
 * window to what the log holds now, row by row or by a reset, and SetErrorsOnly always resets it.
 * Line maps a row back into the log, and data decodes a line only when asked.
 */
#include "ui/traffic_table_model.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>

TrafficTableModel::TrafficTableModel(const TrafficLog& log, const ParamTable& params,
                                     QObject* parent)
    : QAbstractTableModel(parent), log_(log), params_(params) {
    Refresh();
}

quint64 TrafficTableModel::Added() const {
    // Added counts every line the log ever took and Kept counts the lines it still holds, so
    // Added() - Kept() is the number of the oldest line still held.
    return errorsOnly_ ? log_.ErrorsAdded() : log_.Added();
}

std::size_t TrafficTableModel::Kept() const {
    return errorsOnly_ ? log_.ErrorCount() : log_.Size();
}

void TrafficTableModel::SetErrorsOnly(bool errorsOnly) {
    if (errorsOnly == errorsOnly_) {
        return;
    }
    beginResetModel();
    errorsOnly_ = errorsOnly;
    end_ = Added();
    first_ = end_ - Kept();
    endResetModel();
}

void TrafficTableModel::Refresh() {
    const quint64 end = Added();
    const quint64 first = end - Kept();
    if (first >= end_ || first - first_ > (end_ - first_) / 2) {
        // Most of what is shown went: start over rather than move row by row.
        beginResetModel();
        first_ = first;
        end_ = end;
        endResetModel();
        return;
    }
    if (first > first_) {
        // Removing comes before inserting, so the insert positions count from the new first_.
        beginRemoveRows({}, 0, static_cast<int>(first - first_) - 1);
        first_ = first;
        endRemoveRows();
    }
    if (end > end_) {
        beginInsertRows({}, static_cast<int>(end_ - first_), static_cast<int>(end - first_) - 1);
        end_ = end;
        endInsertRows();
    }
}

const TrafficLine* TrafficTableModel::Line(int row) const {
    const quint64 number = first_ + static_cast<quint64>(row);
    const quint64 logFirst = Added() - Kept();
    // Rows shown since the last Refresh may hold lines that the log has dropped since; those give
    // null.
    if (number < logFirst || number >= Added()) {
        return nullptr;
    }
    const auto i = static_cast<std::size_t>(number - logFirst);
    return errorsOnly_ ? &log_.ErrorAt(i) : &log_.At(i);
}

int TrafficTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(end_ - first_);
}

int TrafficTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TrafficTableModel::data(const QModelIndex& index, int role) const {
    const TrafficLine* line = Line(index.row());
    if (line == nullptr) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case Time:
                    return QVariant::fromValue(line->ms);
                case Direction:
                    return DirectionText(*line);
                case Bytes:
                    return HexText(*line);
                case Meaning:
                    // The scope operator reaches the free function Meaning, which the Column
                    // enumerator of the same name hides here.
                    return ::Meaning(*line, params_);
                default:
                    return {};
            }
        case Qt::ForegroundRole:
            // Error lines get fixed colours; other lines return nothing, so the view uses its
            // palette.
            return IsError(*line) ? QBrush(QColor(0xB0, 0x00, 0x00)) : QVariant();
        case Qt::BackgroundRole:
            return IsError(*line) ? QBrush(QColor(0xFF, 0xE4, 0xE1)) : QVariant();
        case Qt::TextAlignmentRole:
            // Times are aligned right so that their digits line up.
            return index.column() == Time ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                          : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant TrafficTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
        case Time:
            return QCoreApplication::translate("LinkMonitor", "ms");
        case Direction:
            return QCoreApplication::translate("LinkMonitor", "direction");
        case Bytes:
            return QCoreApplication::translate("LinkMonitor", "bytes");
        case Meaning:
            return QCoreApplication::translate("LinkMonitor", "meaning");
        default:
            return {};
    }
}
