#pragma once

#include "files/parameter_file.h"
#include "history/history_records.h"
#include "params/param_def.h"

#include <QDateTime>
#include <QImage>
#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

// The setup report: what a technician hands over once a machine is set up. Which controller,
// every value with its unit and limits, what was changed and how it ended, optionally the
// trend of the live values, and a line for a signature. The window and velto-cli fill it from
// what they know; ReportHtml lays it out for a page.

struct SetupReport {
    // The head.
    QString program;  // "Velto Configurator 1.0.0"
    QDateTime time;
    QString technician;
    QString remark;

    // The controller.
    QString serial;
    QString firmware;
    QString port;
    QDateTime connectedSince;

    // The values as the window shows them (or velto-cli read them), in the user's locale.
    ShownValues shown;

    // The journal's changes in the period, oldest first, and what the period is
    // ("this connection", "the last backup, 03.05.25 14:02", "12.05.25").
    std::vector<JournalEntry> changes;
    QString changesSince;
    // The controller's backup before those changes; values that differ from it are marked.
    std::optional<Snapshot> previousBackup;
    // Why the controller history could not be read; empty when it was. The changes are then
    // unknown, which the report says instead of listing none.
    QString historyProblem;

    // The trend of the live values; none when null.
    QImage trend;
    QString trendCaption;  // "the last 10 minutes"
};

// Where the list of changes starts.
enum class ChangesFrom { ThisConnection, LastBackup, Date };

// Fills the report's changes from a controller's records: the journal from since on (the
// connection's start, or a date; for LastBackup the time of the newest backup, or the first
// entry when there is none), and the backup taken before the first of them (before the
// report's time when there are none) as the one its values are compared with.
void TakeChanges(SetupReport& report, const ControllerRecords& records, ChangesFrom from,
                 const QDateTime& since, const QLocale& locale = QLocale());

// The report as rich text for QTextDocument: A4, one table per part, rows short enough never
// to be split over a page.
QString ReportHtml(const SetupReport& report, const ParamTable& params,
                   const QLocale& locale = QLocale());
