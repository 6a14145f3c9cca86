#include "bench/figure.h"

#include "support/soak.h"

// Confirmed values missing from the controller after 100 000 exchanges with every fault on.
Figure SoakLost() {
    const SoakResult result = RunSoak(100'000, 2026);
    const double lost = result.settled ? result.lostValues : result.confirmedValues;
    return {"soak_lost", lost,     "values",
            0,           "values", result.confirmedValues > 0 ? lost / result.confirmedValues : 0};
}
