#include "host/window/window_runner.h"

#include <cstdio>

#include "host/window/desktop_window.h"
#include "host/window/ending_signals.h"
#include "host/window/terminal_host.h"
#include "host/window/window_host.h"
#include "platform/machine/machine.h"

// Under LeakSanitizer (the sanitizer builds of the tests): the desktop bus
// library that SDL's video subsystem brings in keeps a buffer past its own
// shutdown. It is not ours to free, and it would fail every run in a window.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace korvik {

namespace {

// Runs the program on a machine of its own behind the host; its exit status.
int runOn(Host& host, const std::function<void(Machine&)>& program) {
  Machine machine(host);
  try {
    program(machine);
  } catch (const ProgramEnded& ended) {
    return static_cast<int>(ended.status);
  }
  return static_cast<int>(ExitStatus::Success);
}

}  // namespace

int runInWindow(const WindowOptions& options, const std::function<void(Machine&)>& program) {
  int status = 0;
  int signal = 0;
  {
    DesktopWindow window(options);
    if (window.isOpen()) {
      WindowHost host(options, window);
      status = runOn(host, program);
      signal = host.endingSignal();
    } else {
      // Said first, before the program's own message on the terminal.
      std::fprintf(stderr, "korvik: no display found (%s); use --headless to run a key script\n",
                   window.noDisplayReason().c_str());
      // On the terminal a kill ends the program as it ends any other.
      unblockEndingSignals();
      TerminalHost host(options, window.noDisplayReason());
      status = runOn(host, program);
    }
  }
  // Once SDL has let go of the display.
  if (signal != 0) endBySignal(signal);
  return status;
}

}  // namespace korvik
