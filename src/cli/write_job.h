#pragma once

#include "cli/port_job.h"
#include "cli/write_plan.h"

#include <vector>

// velto-cli write: reads the controller, writes the rows of a checked file that differ, and
// waits until each is read back.
class WriteJob final : public PortJob {
public:
    // A row the controller refuses this often is given up: the cycle writes a refused row
    // again at each of its visits, and a controller that refuses five times in a row will not
    // take the value.
    static constexpr int kMaxRefusals = 5;

    // lines: the whole file, every line taken (FailingLines is empty).
    WriteJob(ControllerSession& session, std::vector<FileLine> lines, bool dryRun, Done done);

protected:
    void OnReply() override;
    PortResult Stopped(StopReason reason, const QString& why) override;
    // The rows read, and the changes confirmed once writing.
    std::optional<int> Progress() const override;

private:
    void Plan();
    void GiveUpRefusedRows();
    // Notes each change the controller has read back with its new value; a later silence
    // clears the fields but not what was confirmed.
    void NoteConfirmations();
    // The table of old -> new; rows not (yet) confirmed are marked.
    PortResult Table(bool written) const;

    std::vector<FileLine> lines_;
    bool dryRun_;
    bool writing_ = false;
    std::vector<PlannedChange> changes_;
    std::vector<bool> confirmed_;
    // How often the controller refused each change, kept when the change is given up.
    std::vector<int> refusals_;
};
