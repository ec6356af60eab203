#include "host/window/window_runner.h"

#include <pthread.h>

#include <csignal>
#include <cstdlib>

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

// Ends the process by the signal that asked for it, as if the program had
// not caught it, so whoever sent it sees it took effect.
[[noreturn]] void endBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  std::raise(signal);
  std::_Exit(128 + signal);
}

}  // namespace

int runInWindow(const WindowOptions& options, const std::function<void(Machine&)>& program) {
  int status = static_cast<int>(ExitStatus::Success);
  int signal = 0;
  {
    WindowHost host(options);
    Machine machine(host);
    try {
      program(machine);
    } catch (const ProgramEnded& ended) {
      status = static_cast<int>(ended.status);
    }
    signal = host.endingSignal();
  }
  if (signal != 0) endBySignal(signal);
  return status;
}

}  // namespace korvik
