#pragma once

#include <QtGlobal>

// The cycle against the simulator with every fault on at once, while a scripted user edits
// fields and clicks check boxes; then the faults stop and the cycle settles.
struct SoakResult {
    qint64 exchanges = 0;            // frames the program sent
    int confirmedValues = 0;         // rows the user changed
    int lostValues = 0;              // of those, rows whose last value the controller lacks
    int fieldsNotShowingDevice = 0;  // fields not showing the controller's value in black
    qint64 longestSilenceMs = 0;     // longest time the program sent nothing
    bool settled = false;            // every row read and written once the faults stopped
    qint64 writes = 0;               // the controller's writes, each one checked
    int uncheckedWrites = 0;         // of those, writes that no change of the user's allows
};

SoakResult RunSoak(qint64 exchanges, quint32 seed);
