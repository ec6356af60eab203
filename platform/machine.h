#pragma once

#include <filesystem>

#include "platform/display.h"
#include "platform/host.h"

namespace korvik {

// The platform's whole state: the display, the text colour, the function-key
// line, the tone that may be sounding, and the host behind it all. One per run.
struct Machine {
  Display display;
  Host* host = nullptr;
  int textColour = 7;
  bool functionKeyLineShown = true;
  // Until the program first switches the display, text also goes to the
  // terminal the program was started from.
  bool displaySwitched = false;
  double toneEndsAt = 0;
  // Where picture files are read, written and listed: the current directory.
  std::filesystem::path directory = ".";
  // Where the program's own files lie (the directory of the executable);
  // empty while it is not known.
  std::filesystem::path programDirectory;
};

Machine& machine();
Host& host();

// Starts a fresh machine (text screen as the system left it) behind the host.
void attachHost(Host& host);

// Marks the display as changed for the host.
inline void touchDisplay() {
  ++machine().display.version;
}

}  // namespace korvik
