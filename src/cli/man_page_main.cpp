// Writes the manual page velto-cli(1) to standard output, from the text of --help.

#include "cli/cli_help.h"

#include <cstdio>

int main() {
    std::fputs(ManPage().toUtf8().constData(), stdout);
    return 0;
}
