#pragma once

#include "cli/cli_options.h"
#include "cli/exit_status.h"

// Runs a command on every port at once, in this process's event loop, prints what it gives
// and returns the worst exit status of the ports.
ExitStatus RunCommand(const CliOptions& options);
