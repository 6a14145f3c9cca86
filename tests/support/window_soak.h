#pragma once

#include "params/param_def.h"
#include "sim/fault_settings.h"

#include <QStringList>

#include <functional>
#include <map>
#include <string>

class ControllerModel;

class WriteInvariant;

// The real main window against the simulated controller on an unpaced in-process line,
// worked by a scripted user with keys and clicks: it types values in and out of range and
// texts that are no numbers, presses Enter, Tab, Delete and Escape, clicks other boxes, pages,
// check boxes and the picture, opens and closes menus and the About box (also with Escape),
// switches to another window and back, loads and compares files with bad lines, and closes and
// re-opens the port, also while the controller is silent, answering the question before the
// close as it comes; a second, refused entry after an accepted one, numbers with the locale's
// group separator, another controller on the line after a silence, and Ctrl+S while silent. Every
// write the controller takes is checked against WriteInvariant.
//
// The window waits for its replies with a real timer, so every reply that goes missing costs
// a second: the line mostly splits replies and refuses writes, and falls silent when the
// plan says so.
struct WindowSoakPlan {
    qint64 exchanges = 3000;  // frames and recovery bytes the program sends
    quint32 seed = 1;
    FaultSettings faults;
    int silences = 1;  // scripted silences of the controller, spread over the run
    // Called before every step of the user, with the window's model and what the user changed;
    // a run that breaks the promise on purpose marks changes the user never made.
    std::function<void(ControllerModel&, const WriteInvariant&)> saboteur;
};

struct WindowSoakResult {
    qint64 exchanges = 0;
    qint64 writes = 0;                   // the controller's writes, each one checked
    int uncheckedWrites = 0;             // of those, the ones that break the promise
    QStringList reports;                 // why, for the first few
    std::map<std::string, int> actions;  // what the user did, by kind
    int badSaves = 0;                    // saves while silent that replaced the saved file
};

// A bad line: mostly split replies and refused writes, now and then a lost or broken reply.
FaultSettings WindowLineFaults(quint32 seed);

// Needs a QApplication; runs under the default locale.
WindowSoakResult RunWindowSoak(const WindowSoakPlan& plan);
