#include "cli/cli_process.h"

#include <QProcessEnvironment>

#include <gtest/gtest.h>

SimProcess::SimProcess(const QStringList& arguments) {
    process_.start(QStringLiteral(QX57_SIM_PATH), QStringList{"--log"} + arguments);
    EXPECT_TRUE(process_.waitForStarted());
    while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
    }
    path_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    EXPECT_TRUE(path_.startsWith("/dev/")) << path_.toStdString();
}

SimProcess::~SimProcess() {
    process_.terminate();
    process_.waitForFinished();
}

std::vector<QByteArray> SimProcess::Received() {
    process_.waitForReadyRead(100);
    while (process_.canReadLine()) {
        // "    2406.2 in  57 08 00 5f"
        const QList<QByteArray> fields = process_.readLine().simplified().split(' ');
        if (fields.size() > 2 && fields[1] == "in") {
            received_.push_back(QByteArray::fromHex(fields.mid(2).join()));
        }
    }
    return received_;
}

std::vector<QByteArray> SimProcess::WriteFrames() {
    std::vector<QByteArray> frames;
    for (const QByteArray& piece : Received()) {
        if (piece.size() == 4 && piece[0] == 'W') {
            frames.push_back(piece);
        }
    }
    return frames;
}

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
