#pragma once

#include "files/parameter_file.h"

#include <QString>
#include <QStringList>

#include <vector>

class ControllerSession;

// What velto-cli write does with a parameter file: the whole file is checked before anything
// is sent, and only the rows whose value differs from the controller's are written.

// The lines a write refuses. They are the lines a load does not take, and, unlike the
// window's load, also lines whose key is no parameter's name: a script's file with a misspelt
// key must not reach the controller half applied.
std::vector<FileLine> FailingLines(const std::vector<FileLine>& lines);
// "line 3: Current Limit: 99 (must be between 0 and 6)"
QString FailingLineText(const FileLine& line, const ParamTable& params);

struct PlannedChange {
    int row = 0;
    QString value;   // the file's value, as a load hands it to the cycle
    quint16 word;    // the word the controller holds once the change is confirmed
    QString before;  // the controller's value as listed before the write
    QString after;   // the same for word
};

// The rows of a checked file whose value differs from what the session has read. A row that
// the file names twice takes its last value, as a load does. Check-box rows compare their
// boxes; bits 8..15 stay the controller's.
std::vector<PlannedChange> ChangesToWrite(const std::vector<FileLine>& lines,
                                          const ControllerSession& session);

// Whether the controller now holds a change's word, as read back.
bool HoldsChange(const ControllerSession& session, const PlannedChange& change);
