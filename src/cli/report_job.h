#pragma once

#include "cli/port_job.h"
#include "history/history_records.h"
#include "report/setup_report.h"

#include <QDateTime>

#include <memory>

class QThread;

// velto-cli report: every row once, then the setup report as a PDF file, with the changes the
// controller history holds for the controller.
class ReportJob final : public PortJob {
public:
    struct Request {
        QString outputPath;
        QString technician;
        QString remark;
        QDateTime since;      // invalid: the changes since the last backup
        bool german = false;  // the report's texts in German; what is printed stays English
    };

    ReportJob(ControllerSession& session, Request request, Done done);
    // Waits for the history being read.
    ~ReportJob() override;

protected:
    void OnStarted() override;
    void OnReply() override;

private:
    // What the history holds for the controller, or why it could not be read.
    struct History {
        ControllerRecords records;
        QString problem;
    };
    // With the history read: the report saved and the job finished.
    void Complete(const History& history);

    Request request_;
    QDateTime connected_;
    SetupReport report_;
    // The history is read on a thread of its own: opening it checks the whole database, which
    // may take seconds, and the line goes on being polled meanwhile.
    std::unique_ptr<QThread> reader_;
    std::shared_ptr<History> history_;
};
