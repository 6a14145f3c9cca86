/*
 * Waits, reply by reply, until the session's model has read every row, then builds the text
 * listing, its JSON and a summary, and writes the parameter file when a path was given, before
 * finishing the job.
 */
#include "cli/read_job.h"

#include "cli/controller_session.h"
#include "cli/value_listing.h"
#include "files/parameter_file_io.h"

ReadJob::ReadJob(ControllerSession& session, QString outputPath, Done done)
    : PortJob(session, std::move(done)), outputPath_(std::move(outputPath)) {}

void ReadJob::OnReply() {
    ControllerSession& session = Session();
    // Earlier replies add nothing, so the job acts only once the model holds every row.
    if (!session.Model().EveryRowRead()) {
        return;
    }
    PortResult result;
    result.lines = ValueLines(session);
    result.json = ValuesJson(session);
    result.summary = QStringLiteral("read, version ") + session.Model().Text(kRowVersion);
    // The same bytes as the window's save: the same field texts, through the same format.
    const std::optional<QString> failure =
        outputPath_.isEmpty()
            ? std::nullopt
            : SaveParameterFile(outputPath_,
                                ParameterFileBytes(session.Params(), ShownBy(session.Model())));
    // A failed save makes the whole result a failure whose summary is the save's error, while the
    // listing lines stay in the result.
    if (failure) {
        result.status = ExitStatus::Failed;
        result.error = *failure;
        result.summary = result.error;
    }
    Finish(result);
}
