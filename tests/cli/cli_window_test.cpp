// velto-cli read -o against the window's "save parameters": the same values in the same locale
// give the same bytes.

#include "cli/cli_process.h"
#include "support/sim_process.h"
#include "ui/window_fixture.h"

#include <QMenu>
#include <QTemporaryDir>

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The name -o gives a port's file: "cli-{port}.txt" for /dev/pts/5 is "cli-pts_5.txt".
QString FileOf(const QTemporaryDir& dir, const QString& port) {
    return dir.filePath("cli-" + port.mid(5).replace('/', '_') + ".txt");
}

}  // namespace

class CliSave : public Window, public ::testing::WithParamInterface<bool> {};

TEST_P(CliSave, ReadOutputIsTheWindowsSaveByteForByte) {
    const bool german = GetParam();
    const ScopedLocale locale(german ? ScopedLocale::German() : ScopedLocale::English());
    QTemporaryDir dir;
    // Two controllers with the factory settings of the demo controller, read in one run; the
    // second holds inversions 4 to 6, which the feature set clears in normal mode.
    SimProcess first;
    SimProcess second({QStringLiteral("--word"), QStringLiteral("52=00F3")});
    const CliOutcome outcome = RunCli({"read", "--port", first.Path(), "--port", second.Path(),
                                       "-o", dir.filePath("cli-{port}.txt")},
                                      german ? "de_DE.UTF-8" : "en_US.UTF-8");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();

    ASSERT_TRUE(ConnectDemo());
    window_->SetFileNamePrompt(
        [&](frmConfigurator::FileDialogKind) { return dir.filePath("window.txt"); });
    emit window_->FileMenu()->aboutToShow();
    window_->Action("mnuSave")->trigger();
    const QByteArray saved = Contents(dir.filePath("window.txt"));
    ASSERT_TRUE(saved.contains(german ? "20,02\r\n" : "20.02\r\n"));

    EXPECT_EQ(Contents(FileOf(dir, first.Path())), saved);
    EXPECT_EQ(Contents(FileOf(dir, second.Path())), saved);
    EXPECT_TRUE(outcome.err.isEmpty()) << outcome.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, CliSave, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "German" : "English";
                         });
