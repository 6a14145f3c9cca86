/*
 * Turns parsed options into a finished run. For a write it first loads and checks the parameter
 * file and refuses to open any port when the file cannot be loaded or a line fails. Run then
 * builds one ControllerSession and one job per port, starts every job, and spins a local event
 * loop until each job has reported through its Done callback into Ended. Ctrl+C, SIGTERM and the
 * --timeout timer reach the jobs through ForEachJob. With --json the output is gathered and
 * printed only after the loop, and the run returns the worst exit status of its ports.
 */
#include "cli/cli_run.h"

#include "cli/controller_session.h"
#include "cli/interrupt_notifier.h"
#include "cli/monitor_job.h"
#include "cli/read_job.h"
#include "cli/report_job.h"
#include "cli/write_job.h"
#include "cli/write_plan.h"
#include "files/parameter_file_io.h"
#include "params/param_defs.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Starts the stderr messages printed here, so that each one names the program.
const QString kProgram = QStringLiteral("velto-cli: ");

void Print(std::FILE* stream, const QString& line) {
    // The flush after every line keeps stdout and stderr in the order things happened when both go
    // to one pipe, and lets a monitor's CSV lines appear as they are sampled.
    std::fputs(qPrintable(line + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

// Kept behind a unique_ptr in runs_, so the references that the job's callbacks capture (&run,
// &session) stay valid while the vector grows.
struct PortRun {
    std::unique_ptr<ControllerSession> session;
    std::unique_ptr<PortJob> job;
    PortResult result;
};

// The run of one command on its ports: starts a job per port, prints each port's output as
// its job ends, and ends the event loop when the last one has.
class Run {
public:
    Run(const CliOptions& options, std::vector<FileLine> fileLines)
        : options_(options), fileLines_(std::move(fileLines)) {}

    ExitStatus Exec() {
        clock_.start();
        if (options_.command == Command::Monitor) {
            // The CSV header comes once for the whole run; with several ports it gains a leading
            // "port" column, matching the port prefix that every sample line gets.
            Print(stdout, Prefixed(QStringLiteral("port"), MonitorJob::Header(), QLatin1Char(',')));
        }
        for (const QString& port : options_.ports) {
            auto& run = runs_.emplace_back(std::make_unique<PortRun>());
            run->session = std::make_unique<ControllerSession>(port);
            run->job = MakeJob(*run);
        }
        // Every job exists before the first Start. A port that fails to open finishes inside Start
        // and reaches Ended, whose AllFinished dereferences the job of every run.
        for (const auto& run : runs_) {
            run->job->Start();
        }
        // Lives only while the loop runs; its destructor at the end of Exec puts back the default
        // signal handling. SIGTERM is passed on as terminated, SIGINT as a plain interrupt.
        const InterruptNotifier interrupt([this](int signal) {
            ForEachJob([signal](PortJob& job) { job.Interrupt(signal == SIGTERM); });
        });
        // Only connected and started when --timeout was given; when it fires, every job gets
        // TimeUp, which a job that is already finished ignores.
        QTimer limit;
        limit.setSingleShot(true);
        if (options_.timeout) {
            QObject::connect(&limit, &QTimer::timeout,
                             [this] { ForEachJob([](PortJob& job) { job.TimeUp(); }); });
            limit.start(*options_.timeout);
        }
        // When every port already failed inside Start, no later Ended would quit the loop, so it
        // is entered only while some job still runs.
        if (!AllFinished()) {
            loop_.exec();
        }
        if (options_.json) {
            PrintJson();
        }
        // Worst keeps the larger code: for example, Ok (0) and NoAnswer (3) give 3, and an
        // interrupt (130) outranks every port's failure.
        ExitStatus worst = ExitStatus::Ok;
        for (const auto& run : runs_) {
            worst = Worst(worst, run->result.status);
        }
        return worst;
    }

private:
    bool Several() const { return options_.ports.size() > 1; }

    // With several ports every line names its port first.
    QString Prefixed(const QString& port, const QString& line, QChar separator = u'\t') const {
        return Several() ? port + separator + line : line;
    }

    std::unique_ptr<PortJob> MakeJob(PortRun& run) {
        ControllerSession& session = *run.session;
        // Captures run by reference; that reference holds because each PortRun is heap-allocated
        // and outlives its job.
        PortJob::Done done = [this, &run](const PortResult& result) { Ended(run, result); };
        switch (options_.command) {
            case Command::Read:
                return std::make_unique<ReadJob>(
                    session,
                    options_.output.isEmpty() ? QString()
                                              : OutputPathFor(options_.output, session.Port()),
                    done);
            case Command::Write:
                return std::make_unique<WriteJob>(session, fileLines_, options_.dryRun, done);
            case Command::Report:
                return std::make_unique<ReportJob>(
                    session,
                    ReportJob::Request{OutputPathFor(options_.output, session.Port()),
                                       options_.name, options_.remark, options_.since,
                                       options_.german},
                    done);
            case Command::Monitor:
                // Monitor is built after the switch, which also gives the function a return on
                // every path.
                break;
        }
        // Monitor lines go out as each sample is taken, not at the end, and use a comma before the
        // port so that they stay CSV.
        return std::make_unique<MonitorJob>(
            session, options_.interval, clock_,
            [this, &session](const QString& line) {
                Print(stdout, Prefixed(session.Port(), line, QLatin1Char(',')));
            },
            done);
    }

    // Called once per job through its Done callback. It records the result, prints that port's
    // output at once, and quits the loop only when this was the last job to end.
    void Ended(PortRun& run, const PortResult& result) {
        run.result = result;
        const QString& port = run.session->Port();
        if (!result.error.isEmpty()) {
            // Errors go to stderr even with --json. Named shows a port number together with its
            // device.
            Print(stderr, kProgram + run.session->Named() + QStringLiteral(": ") + result.error);
        }
        if (!options_.json) {
            for (const QString& line : result.lines) {
                Print(stdout, Prefixed(port, line));
            }
            // A stream of CSV lines gets no result line; the exit status and stderr tell.
            if (Several() && options_.command != Command::Monitor) {
                Print(stdout, port + QLatin1Char('\t') + result.summary);
            } else if (result.lines.isEmpty() && result.error.isEmpty() &&
                       options_.command != Command::Monitor) {
                // Nothing to list, such as a write of values the controller holds already: the
                // result line says so instead of nothing at all.
                Print(stdout, result.summary);
            }
        }
        if (AllFinished()) {
            loop_.quit();
        }
    }

    // One object per port in the order the ports were given, not the order they finished. A single
    // port gives a bare object instead of an array.
    void PrintJson() const {
        QJsonArray ports;
        for (const auto& run : runs_) {
            QJsonObject object = run->result.json;
            object.insert(QStringLiteral("port"), run->session->Port());
            // The status is the integer exit code of the port, as ExitStatus defines it.
            object.insert(QStringLiteral("status"), static_cast<int>(run->result.status));
            object.insert(QStringLiteral("result"), run->result.summary);
            ports.append(object);
        }
        const QJsonDocument document =
            Several() ? QJsonDocument(ports) : QJsonDocument(ports.first().toObject());
        std::fputs(document.toJson(QJsonDocument::Indented).constData(), stdout);
        std::fflush(stdout);
    }

    // Asks every job, so it is true on an empty list as well.
    bool AllFinished() const {
        for (const auto& run : runs_) {
            if (!run->job->Finished()) {
                return false;
            }
        }
        return true;
    }

    template <typename F>
    void ForEachJob(F f) {
        for (const auto& run : runs_) {
            f(*run->job);
        }
    }

    // A reference: the options must outlive the Run, which RunCommand builds as a temporary from
    // its own argument.
    const CliOptions& options_;
    const std::vector<FileLine> fileLines_;
    QElapsedTimer clock_;
    QEventLoop loop_;
    std::vector<std::unique_ptr<PortRun>> runs_;
};

}  // namespace

ExitStatus RunCommand(const CliOptions& options) {
    std::vector<FileLine> lines;
    if (options.command == Command::Write) {
        ParamTable params;
        InitParamDefs(params);
        LoadedFile loaded = LoadParameterFile(
            options.file, params, options.service ? ServiceRows::Taken : ServiceRows::Refused);
        if (!loaded.lines) {
            Print(stderr, kProgram + loaded.failure);
            return ExitStatus::BadInput;
        }
        // Every line is checked before any port is touched, so one failing line stops the write on
        // all ports.
        const std::vector<FileLine> failing = FailingLines(*loaded.lines);
        if (!failing.empty()) {
            Print(stderr,
                  kProgram + options.file + QStringLiteral(": nothing written, ") +
                      (failing.size() == 1 ? QStringLiteral("1 line fails")
                                           : QStringLiteral("%1 lines fail").arg(failing.size())) +
                      QStringLiteral(" the check:"));
            // Lists at most kListedLines failing lines; any beyond them are summed up in one more
            // line with the count of the rest.
            for (std::size_t k = 0; k < failing.size() && k < kListedLines; ++k) {
                Print(stderr, QStringLiteral("  ") + FailingLineText(failing[k], params));
            }
            if (failing.size() > kListedLines) {
                Print(stderr, QStringLiteral("  ") + MoreLinesText(failing.size() - kListedLines));
            }
            return ExitStatus::BadInput;
        }
        lines = std::move(*loaded.lines);
    }
    // Commands other than write get an empty list of lines.
    return Run(options, std::move(lines)).Exec();
}
