#pragma once

#include "params/param_def.h"

// The catalogue that the running program uses; tests build tables of their own.
ParamTable& ParamDefs();

// Fills a table with the 28 rows of the catalogue and the start values of the flags.
void InitParamDefs(ParamTable& table = ParamDefs());
