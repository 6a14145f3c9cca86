#pragma once

#include "files/parameter_compare.h"
#include "files/parameter_file.h"

#include <QString>

#include <vector>

class ControllerSession;

// What velto-cli write does with a parameter file: the whole file is checked before anything
// is sent, and only the rows whose value differs from the controller's are written.

// One row the write changes.
struct PlannedChange {
    int row = 0;
    quint16 word = 0;  // what the controller holds once the change is confirmed
    QString before;    // the controller's value as listed before the write
    QString after;     // the same for word
};

struct WritePlan {
    // The file against what the session has read, by the compare window's rules: equal means
    // the same device word, check-box rows differ box by box. Its differing lines are what is
    // handed to the cycle.
    Comparison comparison;
    std::vector<PlannedChange> changes;  // in row order
};

WritePlan PlanWrite(const std::vector<FileLine>& lines, const ControllerSession& session);

// Whether the controller now holds a change's word, as read back.
bool HoldsChange(const ControllerSession& session, const PlannedChange& change);
