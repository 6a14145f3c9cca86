/*
 * Drives a write in two phases of the read cycle. Once every row is read, Plan compares the file
 * with the controller and either finishes with a table of planned changes or hands the differing
 * values to the model. From then on each reply gives up rows refused too often and notes rows read
 * back with their new word, and a later reply with every row read ends the job with the table of
 * what was confirmed. The confirmed_ and refusals_ vectors run parallel to changes_ and are sized
 * only when writing starts.
 */
#include "cli/write_job.h"

#include "cli/controller_session.h"
#include "cli/value_listing.h"
#include "params/changes.h"

#include <algorithm>

WriteJob::WriteJob(ControllerSession& session, std::vector<FileLine> lines, bool dryRun, Done done)
    : PortJob(session, std::move(done)), lines_(std::move(lines)), dryRun_(dryRun) {}

void WriteJob::OnReply() {
    if (writing_) {
        GiveUpRefusedRows();
        NoteConfirmations();
    }
    if (!Session().Model().EveryRowRead()) {
        return;
    }
    if (!writing_) {
        Plan();
        return;
    }
    Finish(Table(true));
}

void WriteJob::Plan() {
    WritePlan plan = PlanWrite(lines_, Session());
    changes_ = std::move(plan.changes);
    // With nothing to change the table is empty and the summary says so; a dry run lists the
    // planned changes without handing any over.
    if (dryRun_ || changes_.empty()) {
        Finish(Table(false));
        return;
    }
    // The path of the compare window's "write": each differing value waits for the cycle,
    // which writes it at the row's next visit and reads it back.
    HandOverComparedValues(Session().Model(), plan.comparison.lines);
    confirmed_.assign(changes_.size(), false);
    refusals_.assign(changes_.size(), 0);
    writing_ = true;
}

void WriteJob::GiveUpRefusedRows() {
    for (std::size_t i = 0; i < changes_.size(); ++i) {
        const ParamDef& row = Session().Params()[changes_[i].row];
        if (row.Refusals > 0) {
            // Only counts above zero are copied, so a count once seen stays in refusals_ even if
            // the row's own count drops to zero.
            refusals_[i] = row.Refusals;
        }
        if (!row.WriteDone && row.Refusals >= kMaxRefusals) {
            // Read again, so the table shows what the controller kept.
            Session().Model().DropChange(changes_[i].row);
        }
    }
}

void WriteJob::NoteConfirmations() {
    for (std::size_t i = 0; i < changes_.size(); ++i) {
        const ParamDef& row = Session().Params()[changes_[i].row];
        // A change is confirmed only when no change waits on the row, the row has been read, and
        // the word read equals the planned word; nothing here sets confirmed_ back to false.
        if (row.Source == ChangeSource::None && row.ReadDone &&
            HoldsChange(Session(), changes_[i])) {
            confirmed_[i] = true;
        }
    }
}

std::optional<int> WriteJob::Progress() const {
    // Adds the confirmed changes to the base count: 40 rows read and 3 confirmed give 43, so
    // confirmations count as progress for the stall watch.
    return *PortJob::Progress() +
           static_cast<int>(std::count(confirmed_.begin(), confirmed_.end(), true));
}

PortResult WriteJob::Stopped(StopReason reason, const QString& why) {
    // Once values went out, the table tells which of them the controller confirmed.
    PortResult result = writing_ ? Table(true) : PortResult{};
    result.status = StatusOf(reason);
    result.summary = why;
    result.error = why;
    return result;
}

PortResult WriteJob::Table(bool written) const {
    PortResult result;
    int unconfirmed = 0;
    QStringList failed;
    for (std::size_t i = 0; i < changes_.size(); ++i) {
        const PlannedChange& change = changes_[i];
        const ParamDef& row = Session().Params()[change.row];
        const QString value = change.before + QStringLiteral(" -> ") + change.after;
        QString unit = row.Unit.trimmed();
        // An unconfirmed row is marked by the first cause that applies: refusals seen, then a
        // write sent, else not sent.
        if (written && !confirmed_[i]) {
            ++unconfirmed;
            failed.append(row.Name);
            const int refusals = refusals_[i];
            if (refusals > 0) {
                unit +=
                    QStringLiteral(" (not confirmed, ") + RefusalText(refusals) + QLatin1Char(')');
            } else if (Session().WriteSent(change.row)) {
                // The controller may hold it: only its reading back is missing.
                unit += QStringLiteral(" (written, not confirmed)");
            } else {
                unit += QStringLiteral(" (not sent)");
            }
        }
        result.lines.append(ValueLine(row.Name, value, unit));
    }
    const auto count = static_cast<int>(changes_.size());
    if (!written) {
        result.summary = count == 0 ? QStringLiteral("nothing to change")
                                    : QStringLiteral("%1 values would be written").arg(count);
    } else if (unconfirmed == 0) {
        result.summary = QStringLiteral("%1 values written and confirmed").arg(count);
    } else {
        // Any unconfirmed row makes the job fail: 2 of 5 gives "2 of 5 values not confirmed: "
        // followed by the two names joined by commas.
        result.status = ExitStatus::Failed;
        result.summary =
            QStringLiteral("%1 of %2 values not confirmed: ").arg(unconfirmed).arg(count) +
            failed.join(QStringLiteral(", "));
        result.error = result.summary;
    }
    return result;
}
