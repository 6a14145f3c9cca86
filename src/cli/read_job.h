#pragma once

#include "cli/port_job.h"

// velto-cli read: every row once, then the listing, and the parameter file when asked for.
class ReadJob final : public PortJob {
public:
    // outputPath: where the parameter file goes; empty for none.
    ReadJob(ControllerSession& session, QString outputPath, Done done);

protected:
    void OnReply() override;

private:
    QString outputPath_;
};
