#pragma once

#include <QString>
#include <QStringList>

struct CliOutcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built velto-cli to its end under a locale, e.g. "de_DE.UTF-8".
CliOutcome RunCli(const QStringList& arguments, const QString& locale = "en_US.UTF-8");
