#include "cli/report_job.h"

#include "cli/controller_session.h"
#include "cli/value_listing.h"
#include "files/parameter_file_io.h"
#include "history/history_store.h"
#include "report/report_document.h"
#include "report/report_language.h"
#include "version.h"

#include <QFileInfo>
#include <QThread>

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

ReportJob::~ReportJob() {
    if (reader_) {
        reader_->wait();
    }
}

void ReportJob::OnStarted() {
    connected_ = QDateTime::currentDateTime();
}

void ReportJob::OnReply() {
    ControllerSession& session = Session();
    if (reader_ || !session.Model().EveryRowRead()) {
        return;
    }
    const ControllerModel& model = session.Model();
    report_.program = QStringLiteral("velto-cli ") + QLatin1String(kVeltoVersion);
    report_.time = QDateTime::currentDateTime();
    report_.technician = request_.technician;
    report_.remark = request_.remark;
    report_.firmware = model.Version();
    report_.serial = model.SerialNumber();
    report_.port = session.Port();
    report_.connectedSince = connected_;
    report_.shown = ShownBy(model);
    const ControllerId controller =
        IdentifyController(report_.firmware, WordOf(session, kRowSerialNumber), session.IsDemo());
    // The reader writes only into history_, which it shares; the job reads it once the thread
    // has finished, on the thread that runs the line.
    history_ = std::make_shared<History>();
    reader_.reset(QThread::create([controller, history = history_] {
        history->records = RecordsOf(controller, history->problem);
    }));
    QObject::connect(reader_.get(), &QThread::finished, reader_.get(), [this] {
        if (!Finished()) {
            Complete(*history_);
        }
    });
    reader_->start();
}

void ReportJob::Complete(const History& history) {
    // Only the report is German: what velto-cli prints, the history's problem too, is not.
    std::optional<GermanTexts> german;
    if (request_.german) {
        german.emplace();
    }
    TakeChanges(report_, history.records,
                request_.since.isValid() ? ChangesFrom::Date : ChangesFrom::LastBackup,
                request_.since);
    report_.historyProblem = history.problem;

    PortResult result;
    result.summary = QStringLiteral("report saved: ") + request_.outputPath;
    if (!history.problem.isEmpty()) {
        // The report is made all the same; the user learns why it lists no changes.
        result.error = QStringLiteral("warning: the controller history could not be read (") +
                       history.problem + QStringLiteral("): the report lists no changes");
    }
    const bool saved = SaveReportPdf(request_.outputPath, report_, Session().Params());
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
