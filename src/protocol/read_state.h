#pragma once

#include "params/param_def.h"

// Whether the cycle has read every row since the port was opened (or since a silence cleared
// the fields) and nothing waits to be written: from here on it only polls the live values.
bool EveryRowRead(const ParamTable& params);
