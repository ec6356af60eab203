#include "platform/program_end.h"

#include "platform/machine.h"

namespace korvik {

void endProgram(ExitStatus status) {
  Machine& m = machine();
  // The newline belongs to the terminal; the host puts the display back as it
  // was when the program started (closing the window, or leaving it to the runner).
  if (!m.displaySwitched) host().writeConsole("\n");
  host().stopTone();
  host().trace("end");
  host().endProgram(m.display, status);
  // A host that returned anyway still ends the run.
  throw ProgramEnded{status};
}

}  // namespace korvik
