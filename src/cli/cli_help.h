#pragma once

#include <QString>

// The one description of velto-cli: --help prints it as text, and the build turns it into
// the manual page velto-cli(1).
QString HelpText();
QString ManPage();
