// velto-cli as a user runs it: the built program against qx57-sim on pseudo-terminals, one
// simulator per port, with the simulator's log telling what reached the controller.

#include "cli/cli_process.h"
#include "support/sim_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <memory>

namespace {

// Simulator arguments: kPaced is the ordinary controller, and kSilent, with a silence rate of 1
// and a silence of 600000, is the controller the cases expect never to answer.
const QStringList kPaced{"--paced"};
const QStringList kSilent{"--paced", "--silence-rate", "1", "--silence", "600000"};

// Two rows changed, one row and the inverted inputs as the controller holds them.
const char* const kCleanFile =
    "Proportional gain (P):          200\r\n"
    "Current Limit:                  4\r\n"
    "Integral gain (I):              20.02\r\n"
    "inputs inverted:                 1  1  0  0  0  0  0  1 \r\n";

// What the simulated controller holds.
const char* const kHeldFile =
    "Current Limit:                  3.00\r\n"
    "Integral gain (I):              20.02\r\n"
    "Output Offset:                  -9.96\r\n"
    "Options:                         0  0  1  0  0  0  0  0 \r\n"
    "inputs inverted:                 1  1  0  0  0  0  0  1 \r\n";

// Only its first line passes; the other four fail for different reasons, out of range, unknown
// key, read-only row and no number, which WriteBadFileSendsNothing lists in this order.
const char* const kBadFile =
    "Proportional gain (P):          200\r\n"
    "Current Limit:                  99\r\n"
    "Curent Limit:                   4\r\n"
    "set voltage:                    3\r\n"
    "Integral gain (I):              abc\r\n";

// Bounds on the number of write frames a simulator logged; {0, 0} demands none, a range allows
// retries whose count depends on the refusals.
struct Writes {
    int min = 0;
    int max = 0;
};

// One run of velto-cli: its simulators start first, placeholders are filled in its arguments and
// patterns, then exit code, output patterns, write counts and, with nothingSent, complete silence
// toward the simulators are checked.
struct Case {
    const char* name;
    std::vector<QStringList> sims;  // one simulator per port: its arguments
    // {0}, {1}: the simulators' paths; {file}: a file with the case's text; {dir}: a directory
    QStringList args;
    // The exit code velto-cli must end with; a mismatch prints standard error.
    int exitCode;
    // Each pattern is searched anywhere in the stream with ^ and $ at line bounds; \\A\\z demands
    // an empty stream, and an empty list checks nothing.
    std::vector<const char*> out;  // patterns standard output matches, line by line
    std::vector<const char*> err;
    // Checked only for the first writes.size() simulators; an empty list checks none.
    std::vector<Writes> writes = {};  // per simulator, the write frames it received
    // Written to set.txt as it stands; an empty text still gives an existing, empty file.
    const char* file = "";
    // Passed to velto-cli as LC_ALL; the de_DE.UTF-8 cases expect decimal commas in text output.
    const char* locale = "en_US.UTF-8";
    // Stronger than writes {0, 0}: not even a read may have reached any simulator.
    bool nothingSent = false;  // no byte at all reached the simulators
};

// Named by the case, so a test keeps its name from one build to the next.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Each case's name becomes the gtest name unchanged, so names must be unique and contain only
// letters, digits and underscores.
const Case kCases[] = {
    {"Read",
     {kPaced},
     {"read", "--port", "{0}"},
     0,
     {"^Software Version: +07364-118$", "^Current Limit: +3 A$", "^Output Offset: +-9.96 %$",
      "^inputs inverted: +131$", "^Serial Number: +12345$"},
     {"\\A\\z"},
     {{0, 0}}},
    {"ReadInTheUsersLocale",
     {kPaced},
     {"read", "--port", "{0}"},
     0,
     {"^Output Offset: +-9,96 %$", "^Integral gain \\(I\\): +20,02 % / ms$"},
     {"\\A\\z"},
     {},
     "",
     "de_DE.UTF-8"},
    {"ReadJsonGivesTheRawWords",
     {kPaced},
     {"read", "--port", "{0}", "--json"},
     0,
     {"\"version\": \"07364-118\"", "\"text\": \"-9,96\"", "\"value\": -9.96", "\"word\": 65434",
      "\"word\": 131", "\"status\": 0"},
     {"\\A\\z"},
     {},
     "",
     "de_DE.UTF-8"},
    {"ReadFromTheDemoController",
     {},
     {"read", "--port", "demo"},
     0,
     {"^Current Limit: +3 A$"},
     {"\\A\\z"}},
    {"WriteCleanFileWritesOnlyWhatDiffers",
     {kPaced},
     {"write", "{file}", "--port", "{0}"},
     0,
     {"^Proportional gain \\(P\\): +100 -> 200 %$", "^Current Limit: +3 -> 4 A$",
      "\\A([^\\n]*\\n){2}\\z"},
     {"\\A\\z"},
     {{2, 2}},
     kCleanFile},
    {"WriteCheckBoxRow",
     {kPaced},
     {"write", "{file}", "--port", "{0}"},
     0,
     {"^inputs inverted: +131 -> 129$"},
     {"\\A\\z"},
     {{1, 1}},
     "inputs inverted:                 1  0  0  0  0  0  0  1 \r\n"},
    // Every value of the file is held already, one of them written differently: nothing is
    // sent, and velto-cli says so.
    {"WriteOfWhatTheControllerHoldsChangesNothing",
     {kPaced},
     {"write", "{file}", "--port", "{0}"},
     0,
     {"\\Anothing to change\\n\\z"},
     {"\\A\\z"},
     {{0, 0}},
     kHeldFile},
    {"WriteDryRunOfWhatTheControllerHolds",
     {kPaced},
     {"write", "{file}", "--port", "{0}", "--dry-run"},
     0,
     {"\\Anothing to change\\n\\z"},
     {"\\A\\z"},
     {{0, 0}},
     kHeldFile},
    {"WriteDryRunWritesNothing",
     {kPaced},
     {"write", "{file}", "--port", "{0}", "--dry-run"},
     0,
     {"^Proportional gain \\(P\\): +100 -> 200 %$", "^Current Limit: +3 -> 4 A$"},
     {"\\A\\z"},
     {{0, 0}},
     kCleanFile},
    {"WriteBadFileSendsNothing",
     {kPaced},
     {"write", "{file}", "--port", "{0}"},
     2,
     {"\\A\\z"},
     {"nothing written, 4 lines fail the check",
      "^  line 2: Current Limit: 99 \\(must be between 0 and 6\\)$",
      "^  line 3: Curent Limit: 4 \\(unknown key\\)$", "^  line 4: set voltage: 3 \\(read only\\)$",
      "^  line 5: Integral gain \\(I\\): abc \\(no number\\)$"},
     {{0, 0}},
     kBadFile,
     "en_US.UTF-8",
     true},
    {"WriteRefusesAKeyGivenAgain",
     {kPaced},
     {"write", "{file}", "--port", "{0}"},
     2,
     {"\\A\\z"},
     {"nothing written, 1 line fails the check",
      "^  line 3: Current Limit: 5 \\(given again, first in line 2\\)$"},
     {{0, 0}},
     "Proportional gain (P):          200\r\nCurrent Limit: 4\r\nCurrent Limit: 5\r\n",
     "en_US.UTF-8",
     true},
    {"WriteKeepsTheControllersOwnRowsWithoutService",
     {kPaced},
     {"write", "{file}", "--port", "{0}"},
     2,
     {"\\A\\z"},
     {"nothing written, 1 line fails the check",
      "^  line 1: Serial Number: 4711 \\(kept by the controller\\)$"},
     {{0, 0}},
     "Serial Number:                  4711\r\n",
     "en_US.UTF-8",
     true},
    {"WriteRefusesADeviceAtOnce",
     {},
     {"write", "/dev/zero", "--port", "demo", "--timeout", "60"},
     2,
     {"\\A\\z"},
     {"^velto-cli: the parameter file could not be opened: /dev/zero \\(it is a device, not a "
      "regular file\\)$"}},
    {"ReadOutputOntoADeviceFails",
     {},
     {"read", "--port", "demo", "-o", "/dev/null"},
     1,
     {"^Current Limit: +3 A$"},
     {"^velto-cli: demo: the parameter file could not be saved: /dev/null \\(it is a device, not "
      "a regular file\\)$"}},
    {"WriteRefusedValuesAreReported",
     {{"--paced", "--refuse-writes"}},
     {"write", "{file}", "--port", "{0}"},
     1,
     {"^Current Limit: +3 -> 4 A \\(not confirmed, refused 5 times\\)$"},
     {"2 of 2 values not confirmed: Proportional gain \\(P\\), Current Limit$"},
     {{10, 10}},
     kCleanFile},
    {"WriteRetriesRefusalsUntilConfirmed",
     {{"--paced", "--refuse", "0.5", "--seed", "3"}},
     {"write", "{file}", "--port", "{0}"},
     0,
     {"^Proportional gain \\(P\\): +100 -> 200 %$", "^Current Limit: +3 -> 4 A$"},
     {"\\A\\z"},
     {{3, 10}},
     kCleanFile},
    // With this seed the controller falls silent for good while the changes go out.
    {"ControllerFallsSilentDuringTheWrite",
     {{"--paced", "--silence-rate", "0.03", "--silence", "600000", "--seed", "1"}},
     {"write", "{file}", "--port", "{0}"},
     3,
     {"^Proportional gain \\(P\\): +100 -> 200 % \\((written, not confirmed|not sent)\\)$",
      "^Current Limit: +3 -> 4 A \\((written, not confirmed|not sent)\\)$"},
     {"^velto-cli: {0}: no answer from the controller$"},
     {},
     kCleanFile},
    {"SilentController",
     {kSilent},
     {"read", "--port", "{0}"},
     3,
     {"\\A\\z"},
     {"^velto-cli: {0}: no answer from the controller$"}},
    {"TimeoutBoundsTheRun",
     {kSilent},
     {"write", "{file}", "--port", "{0}", "--timeout", "0.5"},
     3,
     {"\\A\\z"},
     {"^velto-cli: {0}: not done within the time limit$"},
     {},
     kCleanFile},
    {"TwoPortsOneSilent",
     {kPaced, kSilent},
     {"read", "--port", "{0}", "--port", "{1}"},
     3,
     {"^{0}\tCurrent Limit: +3 A$", "^{0}\tread, version 07364-118$",
      "^{1}\tno answer from the controller$"},
     {"^velto-cli: {1}: no answer from the controller$"}},
    {"TwoPortsWrite",
     {kPaced, {"--paced", "--refuse-writes"}},
     {"write", "{file}", "--port", "{0}", "--port", "{1}"},
     1,
     {"^{0}\t2 values written and confirmed$", "^{1}\t2 of 2 values not confirmed: "},
     {"^velto-cli: {1}: 2 of 2 values not confirmed"},
     {{2, 2}, {10, 10}},
     kCleanFile},
    {"PortNotAvailable",
     {},
     {"read", "--port", "/nonexistent/ttyQX"},
     4,
     {"\\A\\z"},
     {"^velto-cli: /nonexistent/ttyQX: port is not available \\(No such file or directory\\)$"}},
    {"MonitorPrintsCsvUntilTheTimeLimit",
     {kPaced},
     {"monitor", "--port", "{0}", "--interval", "100", "--timeout", "1"},
     0,
     {"\\Atime,set distance,set voltage\\n", "^\\d+\\.\\d{3},\\d+(\\.\\d+)?,\\d+(\\.\\d+)?$"},
     {"\\A\\z"},
     {{0, 0}},
     "",
     "de_DE.UTF-8"},
    {"HelpListsEveryCommandAndExitStatus",
     {},
     {"--help"},
     0,
     {"^  read +Greet", "^  write FILE +Check", "^  monitor +Print", "^Exit status:$",
      "^  report +Read the controller", "^  3 +a controller did not answer",
      "^  130 +read, write or report interrupted"},
     {"\\A\\z"}},
    {"NoPort", {}, {"read"}, 2, {"\\A\\z"}, {"no --port given"}},
    {"UnknownCommand", {}, {"erase", "--port", "demo"}, 2, {"\\A\\z"}, {"unknown command"}},
    {"OptionOfAnotherCommand",
     {},
     {"read", "--port", "demo", "--dry-run"},
     2,
     {"\\A\\z"},
     {"does not belong to read"}},
    // report ends as read does: read fully, then the PDF; its exit codes are read's.
    {"Report",
     {kPaced},
     {"report", "--port", "{0}", "-o", "{dir}/setup-{port}.pdf", "--name", "A. Weber", "--since",
      "2025-05-12"},
     0,
     {"^report saved: .*/setup-.+\\.pdf$"},
     {},
     {{0, 0}},
     "",
     "de_DE.UTF-8"},
    {"ReportNotSaved",
     {kPaced},
     {"report", "--port", "{0}", "-o", "{dir}/missing/setup.pdf"},
     1,
     {"\\A\\z"},
     {"the report could not be saved: .*/missing/setup.pdf$"},
     {{0, 0}}},
    {"ReportSilentController",
     {kSilent},
     {"report", "--port", "{0}", "-o", "{dir}/r.pdf"},
     3,
     {"\\A\\z"},
     {"no answer"}},
    {"ReportPortNotAvailable",
     {},
     {"report", "--port", "/nonexistent/ttyQX", "-o", "{dir}/r.pdf"},
     4,
     {"\\A\\z"},
     {"port is not available \\(No such file or directory\\)$"}},
    {"ReportNeedsAFile", {}, {"report", "--port", "demo"}, 2, {"\\A\\z"}, {"report needs -o"}},
    {"ReportLanguageIsEnglishOrGerman",
     {},
     {"report", "--port", "demo", "-o", "{dir}/r.pdf", "--language", "fr"},
     2,
     {"\\A\\z"},
     {"--language needs en or de"}},
    {"ReadHasNoLanguage",
     {},
     {"read", "--port", "demo", "--language", "de"},
     2,
     {"\\A\\z"},
     {"does not belong to read"}},
    {"ReportNeedsADate",
     {},
     {"report", "--port", "demo", "-o", "{dir}/r.pdf", "--since", "yesterday"},
     2,
     {"\\A\\z"},
     {"--since needs a date"}},
    {"SeveralPortsNeedAFileNamePerPort",
     {},
     {"read", "--port", "1", "--port", "2", "-o", "{dir}/set.txt"},
     2,
     {"\\A\\z"},
     {"needs \\{port\\}"}},
};

// Replaces {0}, {1} and so on by the simulators' paths in order, then {file} and {dir}; a number
// with no simulator stays as written, and {port} is left for velto-cli to fill, as in the Report
// case.
QString Filled(QString text, const std::vector<std::unique_ptr<SimProcess>>& sims,
               const QString& file, const QString& dir) {
    for (std::size_t i = 0; i < sims.size(); ++i) {
        // QString::replace works in place on text, which was taken by value, so the caller's
        // string is untouched.
        text.replace(QStringLiteral("{%1}").arg(i), sims[i]->Path());
    }
    // Patterns pass an empty file and dir, so any {file} or {dir} in a pattern is removed.
    return text.replace("{file}", file).replace("{dir}", dir);
}

// MultilineOption makes ^ and $ match at each line while \\A and \\z still anchor the whole
// stream; a failure prints the unfilled pattern and the whole text.
void ExpectMatches(const QString& text, const std::vector<const char*>& patterns,
                   const std::vector<std::unique_ptr<SimProcess>>& sims, const char* stream) {
    for (const char* pattern : patterns) {
        const QRegularExpression expression(Filled(pattern, sims, {}, {}),
                                            QRegularExpression::MultilineOption);
        EXPECT_TRUE(expression.match(text).hasMatch())
            << stream << " does not match " << pattern << ":\n"
            << text.toStdString();
    }
}

}  // namespace

// Parametrised over kCases; each instance is named after its case by the generator below.
class CliProgram : public ::testing::TestWithParam<Case> {};

TEST_P(CliProgram, ExitCodeAndOutput) {
    const Case& c = GetParam();
    // Held through unique_ptr, so each simulator keeps one address while the vector grows and is
    // destroyed when the test ends.
    std::vector<std::unique_ptr<SimProcess>> sims;
    for (const QStringList& arguments : c.sims) {
        // --log goes first on every simulator so WriteFrames and Received can be inspected after
        // the run.
        sims.push_back(std::make_unique<SimProcess>(QStringList{"--log"} + arguments));
        // An empty path means the simulator did not come up; the case stops before velto-cli runs.
        ASSERT_FALSE(sims.back()->Path().isEmpty());
    }
    QTemporaryDir dir;
    // set.txt is written for every case, even one that does not use {file}, so its path always
    // names an existing file.
    const QString file = dir.filePath("set.txt");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(c.file);
    out.close();
    QStringList arguments;
    // Each argument is filled on its own, so a placeholder stays within its argument and no
    // argument is split.
    for (const QString& argument : c.args) {
        arguments.append(Filled(argument, sims, file, dir.path()));
    }

    // The call blocks until velto-cli ends or the wait gives up, and the test's event loop keeps
    // running meanwhile.
    const CliOutcome outcome = RunCli(arguments, c.locale);

    EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err.toStdString();
    ExpectMatches(outcome.out, c.out, sims, "stdout");
    ExpectMatches(outcome.err, c.err, sims, "stderr");
    // sims[i] is indexed through the writes list, so each case lists at most one bound per
    // simulator.
    for (std::size_t i = 0; i < c.writes.size(); ++i) {
        // With --refuse-writes every write is refused, and two changes sent five times each give
        // the 10 frames that case expects.
        const auto written = static_cast<int>(sims[i]->WriteFrames().size());
        EXPECT_GE(written, c.writes[i].min) << "simulator " << i;
        EXPECT_LE(written, c.writes[i].max) << "simulator " << i;
    }
    // Received covers every byte the simulator logged, so even the greeting read must not have
    // gone out.
    if (c.nothingSent) {
        for (const auto& sim : sims) {
            EXPECT_TRUE(sim->Received().empty());
        }
    }
}

// The name generator keeps each test's name fixed from build to build, as PrintTo does for
// messages.
INSTANTIATE_TEST_SUITE_P(Commands, CliProgram, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// Ctrl+C is the ordinary end of a monitor.
TEST(CliMonitor, CtrlCEndsWithZero) {
    // An ordinary simulator; the monitor polls it every 50 ms until it is interrupted.
    SimProcess sim(kPaced);
    ASSERT_FALSE(sim.Path().isEmpty());
    // Started through QProcess itself rather than RunCli, because the test must signal velto-cli
    // while it runs.
    QProcess cli;
    cli.start(QStringLiteral(VELTO_CLI_PATH),
              {"monitor", "--port", sim.Path(), "--interval", "50"});
    ASSERT_TRUE(cli.waitForStarted());
    // Two lines of values, so the monitor runs before it is interrupted.
    while (cli.readAllStandardOutput().count('\n') < 1 && cli.waitForReadyRead(5000)) {
    }
    // One more chunk of output after the first line, so the monitor is in its loop when SIGINT
    // arrives.
    ASSERT_TRUE(cli.waitForReadyRead(5000));
    ::kill(static_cast<pid_t>(cli.processId()), SIGINT);
    ASSERT_TRUE(cli.waitForFinished(5000));
    // A monitor ended by Ctrl+C must exit on its own with 0; being killed by the signal would show
    // as CrashExit.
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 0);
}

// A run stopped from outside says how: Ctrl+C with 130, SIGTERM with 143, as shells count them;
// Ctrl+C is the ordinary end of a monitor, SIGTERM is not.
TEST(CliSignals, InterruptAndTerminateEndWithTheShellsCodes) {
    // Each command meets each signal: read ends with the shell's 128 + signal, 130 or 143, while
    // monitor takes SIGINT as its ordinary end.
    const struct {
        const char* command;
        int signal;
        int code;
    } cases[] = {{"read", SIGINT, 130},
                 {"read", SIGTERM, 143},
                 {"monitor", SIGINT, 0},
                 {"monitor", SIGTERM, 143}};
    // A fresh simulator and process for each case, so one case's end cannot shorten the next.
    for (const auto& [command, signal, code] : cases) {
        SCOPED_TRACE(std::string(command) + " " + std::to_string(signal));
        // The simulator given --drop 1 is the silent controller, so neither command ends before
        // the signal is sent.
        SimProcess sim({QStringLiteral("--drop"), QStringLiteral("1")});
        QProcess cli;
        // No --interval is given, so monitor runs at its own default pace.
        cli.start(QStringLiteral(VELTO_CLI_PATH), {command, "--port", sim.Path()});
        ASSERT_TRUE(cli.waitForStarted());
        // Long enough for the handlers to be in place; the silent controller keeps it going.
        QTest::qWait(500);
        ::kill(static_cast<pid_t>(cli.processId()), signal);
        // NormalExit with 130 or 143 means velto-cli caught the signal and chose that code; death
        // by the signal would give CrashExit.
        ASSERT_TRUE(cli.waitForFinished(5000));
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), code);
    }
}

// A pipe nobody writes to is neither read nor replaced: the run ends at once with the reason.
TEST(CliFiles, APipeIsRefusedAtOnce) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("set.txt");
    // A named pipe with mode 0600 where a parameter file would be; nothing ever opens its writing
    // end.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const CliOutcome write = RunCli({"write", fifo, "--port", "demo", "--timeout", "60"});
    // Refused with 2, the code used for a file that cannot be opened, like the device case above.
    EXPECT_EQ(write.exitCode, 2);
    EXPECT_TRUE(write.err.contains(fifo + " (it is a pipe (FIFO), not a regular file)"))
        << write.err.toStdString();
    // read onto the same pipe ends with 1, the code for output that could not be saved.
    const CliOutcome read = RunCli({"read", "--port", "demo", "-o", fifo});
    EXPECT_EQ(read.exitCode, 1);
    EXPECT_TRUE(read.err.contains("could not be saved: " + fifo)) << read.err.toStdString();
    // lstat examines the path itself, so the check shows the pipe was neither followed nor
    // replaced by a regular file.
    struct stat status {};
    ASSERT_EQ(lstat(QFile::encodeName(fifo).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// A history that cannot be read does not make an empty list of changes: the report is made,
// and a warning says why it lists none.
TEST(CliFiles, AReportWhoseHistoryCannotBeReadWarns) {
    QTemporaryDir dir;
    // XDG_DATA_HOME points at dir below, so velto-cli looks for its history under dir/Velto
    // Configurator.
    ASSERT_TRUE(QDir(dir.path()).mkpath("Velto Configurator"));
    QFile history(dir.filePath("Velto Configurator/controller-history.sqlite"));
    ASSERT_TRUE(history.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x', a file SQLite rejects as not a database, which the expected warning
    // quotes.
    history.write(QByteArray(4096, 'x'));
    history.close();
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir.path());
    // The offscreen platform lets Qt make the report without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(VELTO_CLI_PATH),
              {"report", "--port", "demo", "-o", dir.filePath("report.pdf")});
    ASSERT_TRUE(cli.waitForFinished(30'000));
    // Exit code 0 with the PDF and the warning shows the unreadable history does not end the run.
    EXPECT_EQ(cli.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(dir.filePath("report.pdf")));
    EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError())
                    .contains("velto-cli: demo: warning: the controller history could not be "
                              "read (file is not a database): the report lists no changes"));
}

// report --language de writes the report in German; what velto-cli prints stays English, for
// the scripts that read it.
TEST(CliFiles, AGermanReportKeepsTheOutputEnglish) {
    QTemporaryDir dir;
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fresh data directory, so no history from earlier runs enters the report.
    environment.insert("XDG_DATA_HOME", dir.path());
    cli.setProcessEnvironment(environment);
    const QString pdf = dir.filePath("bericht.pdf");
    cli.start(QStringLiteral(VELTO_CLI_PATH),
              {"report", "--port", "demo", "-o", pdf, "--language", "de"});
    ASSERT_TRUE(cli.waitForFinished(30'000));
    EXPECT_EQ(cli.exitCode(), 0);
    // Standard output must be exactly the English line, in spite of --language de.
    EXPECT_EQ(QString::fromUtf8(cli.readAllStandardOutput()), "report saved: " + pdf + "\n");
    QProcess text;
    // pdftotext with output "-" writes the PDF's text to its standard output, where the German
    // words are looked for.
    text.start(QStringLiteral(PDFTOTEXT_PATH), {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30'000));
    const QString report = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* german : {"Einrichtungsbericht", "Strombegrenzung", "Unterschrift"}) {
        EXPECT_TRUE(report.contains(QString::fromUtf8(german))) << german;
    }
    // The English title must be absent, so the report is German only rather than in both
    // languages.
    EXPECT_FALSE(report.contains("Setup report"));
}
