#pragma once

#include "params/param_def.h"

// Fills a table with the 28 rows of the catalogue and the start values of the flags. The
// controller model holds the program's table; the change rules' tests build tables of their own.
void InitParamDefs(ParamTable& table);

// A caption of the catalogue (a row, a tab, a frame, a check box) in the program's language;
// the catalogue keeps the English text, which files, the store and velto-cli use.
QString TranslatedCaption(const QString& caption);
