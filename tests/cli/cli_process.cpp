#include "cli/cli_process.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

CliOutcome RunCli(const QStringList& arguments, const QString& locale) {
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", locale);
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(VELTO_CLI_PATH), arguments);
    EXPECT_TRUE(cli.waitForFinished(60'000)) << arguments.join(' ').toStdString();
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1,
            QString::fromUtf8(cli.readAllStandardOutput()),
            QString::fromUtf8(cli.readAllStandardError())};
}
