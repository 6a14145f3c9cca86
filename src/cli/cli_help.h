#pragma once

#include <QString>

// The one description of velto-cli, laid out as GNU programs lay out --help: --help prints it,
// and the install makes the manual page velto-cli(1) from it with help2man.
QString HelpText();
