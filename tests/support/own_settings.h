#pragma once

#include <QByteArray>
#include <QStandardPaths>
#include <QTemporaryDir>

// Settings apart from the user's and from every other test's for the lifetime of the object:
// ctest runs tests side by side, each in a process of its own, and they would otherwise share
// one settings file, each overwriting what another has just written.
class OwnSettings {
public:
    OwnSettings() : home_(qgetenv("HOME")) {
        QStandardPaths::setTestModeEnabled(true);
        // Qt keeps a test's settings below the home folder.
        qputenv("HOME", dir_.path().toLocal8Bit());
    }
    ~OwnSettings() { qputenv("HOME", home_); }
    OwnSettings(const OwnSettings&) = delete;
    OwnSettings& operator=(const OwnSettings&) = delete;

private:
    QByteArray home_;
    QTemporaryDir dir_;
};
