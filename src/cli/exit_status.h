#pragma once

// How a run of velto-cli ends, per port and for the whole run. The codes grow with how little
// was done, so the worst of several ports is the largest.
enum class ExitStatus : int {
    Ok = 0,
    Failed = 1,            // a value was not confirmed, or the output file was not written
    BadInput = 2,          // a usage error or a file line that fails the check: nothing sent
    NoAnswer = 3,          // the controller did not answer in time
    PortNotAvailable = 4,  // the port could not be opened, or went away
    Interrupted = 130,     // Ctrl+C during a run, as shells count a SIGINT
    Terminated = 143,      // SIGTERM during a run, as shells count it
};

inline ExitStatus Worst(ExitStatus a, ExitStatus b) {
    return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}
