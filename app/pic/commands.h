#pragma once

#include "app/pic/command_line.h"
#include "app/pic/exit_status.h"

namespace korvik::pic {

// Runs one parsed command: results go to the named files, the info report to
// standard output, refusals and problems to standard error.
ExitStatus runCommand(const PicCommandLine& line);

}  // namespace korvik::pic
