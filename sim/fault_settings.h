#pragma once

#include <QtGlobal>

// Ways the simulated controller misbehaves on purpose. Rates are probabilities per reply (or
// per frame received, for silences and reboots); every draw comes from one generator seeded
// with seed, so a run repeats exactly.
struct FaultSettings {
    double corruptRate = 0.0;  // one byte of the reply is flipped
    double dropRate = 0.0;     // the reply is not sent
    double splitRate = 0.0;    // the reply comes in two pieces
    double delayRate = 0.0;    // the reply comes delayMs late
    int delayMs = 0;
    double refuseRate = 0.0;   // a write frame is refused with byte 215
    double silenceRate = 0.0;  // the controller ignores everything for silenceMs
    int silenceMs = 0;
    double rebootRate = 0.0;    // the controller restarts: silent for kBootMs, frame state lost
    bool refuseWrites = false;  // every write frame is refused
    bool splitVersion = false;  // the version reply always comes in two pieces
    quint32 seed = 1;
};
