#include "platform/program_end.h"

#include "platform/machine.h"
#include "platform/text_services.h"

namespace korvik {

void endProgram(ExitStatus status) {
  Machine& m = machine();
  // The closing newline goes where all text goes: onto the screen, and to the
  // terminal while the program has not switched the display. After QUIT it
  // leaves the text position on row 2 of the fresh 80-column screen.
  printText("", LineEnd::Newline);
  // The host puts the display back as it was when the program started
  // (closing the window, or leaving it to the runner).
  host().stopTone();
  host().trace("end");
  host().endProgram(m.display, status);
  // A host that returned anyway still ends the run.
  throw ProgramEnded{status};
}

}  // namespace korvik
