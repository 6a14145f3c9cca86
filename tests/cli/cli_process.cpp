/*
 * Runs the built velto-cli as a child process with LC_ALL set to the given locale and collects its
 * exit code and both output streams; a run that crashed or was killed by a signal reports -1.
 */
#include "cli/cli_process.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <gtest/gtest.h>

CliOutcome RunCli(const QStringList& arguments, const QString& locale) {
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", locale);
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(VELTO_CLI_PATH), arguments);
    // The event loop runs meanwhile, so a server in the test's own process can answer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cli.state() == QProcess::NotRunning; }, 60'000))
        << arguments.join(' ').toStdString();
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()),
            QString::fromUtf8(cli.readAllStandardError())};
}
