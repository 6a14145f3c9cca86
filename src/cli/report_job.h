#pragma once

#include "cli/port_job.h"

#include <QDateTime>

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

protected:
    void OnStarted() override;
    void OnReply() override;

private:
    Request request_;
    QDateTime connected_;
};
