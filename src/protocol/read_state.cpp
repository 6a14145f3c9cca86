#include "protocol/read_state.h"

#include <algorithm>

bool EveryRowRead(const ParamTable& params) {
    // Row 0, the version, is read by its own request and never visited.
    return std::all_of(params.begin() + 1, params.end(),
                       [](const ParamDef& row) { return row.ReadDone && row.WriteDone; });
}
