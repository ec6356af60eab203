#include "platform/machine/program_end.h"

#include "platform/machine/machine.h"
#include "platform/machine/text_services.h"

namespace korvik {

void endProgram(Machine& m, ExitStatus status) {
  // The closing newline goes where all text goes: onto the screen, and to the
  // terminal while the program has not switched the display. After QUIT it
  // leaves the text position on row 2 of the fresh 80-column screen.
  printText(m, "", LineEnd::Newline);
  // The host puts the display back as it was when the program started
  // (closing the window, or leaving it to the runner).
  m.host.stopTone();
  m.host.trace("end");
  m.host.endProgram(m.display, status);
  // A host that returned anyway still ends the run.
  throw ProgramEnded{status};
}

}  // namespace korvik
