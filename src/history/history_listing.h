#pragma once

#include "history/history_records.h"
#include "params/param_def.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <array>
#include <limits>
#include <vector>

// What the history window lists, worked out without widgets.

// "12345", "12345 (demo)", "unknown".
QString ControllerCaption(const ControllerId& controller);
QString TimeText(const QDateTime& time, const QLocale& locale = QLocale());

// A row's word as the main window shows it, with its unit: "50 %"; the boxes of rows 14 and 15
// as a parameter file holds them, box 0 first.
QString WordText(const ParamTable& params, int row, quint16 word,
                 const QLocale& locale = QLocale());

// The captions of the check boxes of rows 14 and 15 as the main window shows them, by Bitmap.
using BoxCaptions = std::array<std::array<QString, 8>, 2>;

struct ListedValue {
    int row = 0;
    QString caption;
    QString text;
};

struct ListedRecord {
    enum class Kind { Snapshot, Change };
    Kind kind = Kind::Change;
    QDateTime time;
    int index = 0;  // into the snapshots or the journal of the records listed
    QString title;  // "backup", or the caption of the changed row
    QString before;
    QString after;
    QString source;   // "typed", "loaded file cutter.txt"; for a backup its firmware and port
    QString outcome;  // empty for a backup
    std::vector<ListedValue> values;  // a backup's rows that pass the filter
};

// Snapshots and journal entries, newest first, at most limit of them. With a filter, only
// changes of rows whose caption holds it, ignoring case, and backups with such rows, showing
// only those. Each list of the records comes newest first; a backup and a change of the same
// moment list the backup first.
// The check-box rows are listed box by box, named as the compare window names them: a change
// lists each box it changed ("Tachy Mode: off \u2192 on"), a backup each box on or off. A box's
// caption counts for the filter as its row's does.
std::vector<ListedRecord> ListRecords(const ControllerRecords& records, const ParamTable& params,
                                      const QString& filter, const QLocale& locale = QLocale(),
                                      std::size_t limit = std::numeric_limits<std::size_t>::max(),
                                      const BoxCaptions& boxes = {});

// A snapshot as a parameter file, byte for byte what saving would have written while the
// window showed its values.
QByteArray SnapshotFileBytes(const Snapshot& snapshot, const ParamTable& params,
                             const QLocale& locale = QLocale());
