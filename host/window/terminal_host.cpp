#include "host/window/terminal_host.h"

#include <cstdio>
#include <utility>

namespace korvik {

TerminalHost::TerminalHost(const WindowOptions& options, std::string noDisplayReason)
    : noDisplayReason_(std::move(noDisplayReason)),
      tones_(options.mute ? TonePlayer::Output::Muted : TonePlayer::Output::Audible) {}

KeyString TerminalHost::pollKey(const Display& display) {
  // Only the terminal's text before the first switch can be shown; a program
  // that goes on to its own screens cannot run.
  if (display.switched || display.mode != DisplayMode::Text80) {
    std::fprintf(stderr, "korvik: %s\n", noDisplayReason_.c_str());
    end(ExitStatus::Failure);
  }
  return readConsoleKey();
}

void TerminalHost::end(ExitStatus status) {
  // What the program printed last (its closing newline) reaches the terminal first.
  std::fflush(stdout);
  tones_.close();
  throw ProgramEnded{status};
}

}  // namespace korvik
