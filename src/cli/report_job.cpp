#include "cli/report_job.h"

#include "cli/controller_session.h"
#include "cli/value_listing.h"
#include "files/parameter_file_io.h"
#include "history/history_store.h"
#include "report/report_document.h"
#include "report/report_language.h"
#include "version.h"

#include <QFileInfo>

#include <optional>

namespace {

// The controller's records, or why there are none. A history that is not there is not made.
ControllerRecords RecordsOf(const ControllerId& controller, QString& problem) {
    const QString path = HistoryStore::DefaultPath();
    if (!QFileInfo::exists(path)) {
        return {};
    }
    HistoryStore store(path);
    if (const std::optional<HistoryError> error = store.Open()) {
        problem = error->reason;
        return {};
    }
    StoreResult<ControllerRecords> records = store.Records(controller);
    if (!records.ok()) {
        problem = records.error.reason;
        return {};
    }
    return std::move(*records.value);
}

}  // namespace

ReportJob::ReportJob(ControllerSession& session, Request request, Done done)
    : PortJob(session, std::move(done)), request_(std::move(request)) {}

void ReportJob::OnStarted() {
    connected_ = QDateTime::currentDateTime();
}

void ReportJob::OnReply() {
    ControllerSession& session = Session();
    if (!session.Model().EveryRowRead()) {
        return;
    }
    const ControllerModel& model = session.Model();
    SetupReport report;
    report.program = QStringLiteral("velto-cli ") + QLatin1String(kVeltoVersion);
    report.time = QDateTime::currentDateTime();
    report.technician = request_.technician;
    report.remark = request_.remark;
    report.firmware = model.Version();
    report.serial = model.SerialNumber();
    report.port = session.Port();
    report.connectedSince = connected_;
    report.shown = ShownBy(model);
    QString problem;
    const ControllerRecords records = RecordsOf(
        IdentifyController(report.firmware, WordOf(session, kRowSerialNumber), session.IsDemo()),
        problem);
    // Only the report is German: what velto-cli prints, the history's problem too, is not.
    std::optional<GermanTexts> german;
    if (request_.german) {
        german.emplace();
    }
    TakeChanges(report, records,
                request_.since.isValid() ? ChangesFrom::Date : ChangesFrom::LastBackup,
                request_.since);
    report.historyProblem = problem;

    PortResult result;
    result.summary = QStringLiteral("report saved: ") + request_.outputPath;
    if (!problem.isEmpty()) {
        // The report is made all the same; the user learns why it lists no changes.
        result.error = QStringLiteral("warning: the controller history could not be read (") +
                       problem + QStringLiteral("): the report lists no changes");
    }
    const bool saved = SaveReportPdf(request_.outputPath, report, session.Params());
    german.reset();
    if (!saved) {
        result.status = ExitStatus::Failed;
        result.error = QStringLiteral("the report could not be saved: ") + request_.outputPath;
        result.summary = result.error;
    } else {
        result.lines.append(result.summary);
    }
    Finish(result);
}
