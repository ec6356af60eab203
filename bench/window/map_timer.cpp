// Measures launch to first window mapped: starts a program, watches the root
// window for the first top-level window to be mapped, prints the time between
// in milliseconds and kills the program. Repeats the run as often as asked.
//
//   map_timer RUNS PROGRAM [ARGUMENTS...]
//
// Needs a display without a window manager (Xvfb), so that the program's
// windows are children of the root window.

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: map_timer RUNS PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "map_timer: no display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);

  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    XSync(display, True);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      execvp(argv[2], argv + 2);
      _exit(127);
    }
    XEvent event;
    for (;;) {
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) break;
    }
    const auto mapped = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(mapped - start).count());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    usleep(200000);
  }
  std::sort(times.begin(), times.end());
  std::printf("runs %d  min %.1f ms  median %.1f ms  max %.1f ms\n", runs, times.front(),
              times[times.size() / 2], times.back());
  XCloseDisplay(display);
  return 0;
}
