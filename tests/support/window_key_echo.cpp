// Runs in the real window: shows a test picture on the graphics screen and
// writes every key string it polls to a file, one line of character codes
// each ("0 72" for Up), until Esc; "b" keeps it busy for a second. Window
// tests drive it with xdotool.
//
//   window_key_echo KEYS_FILE [--scale aspect|even] [--times TIMES_FILE]
//                   [--picture quarters|lines] [--fullscreen yes]
//
// The picture "quarters" (the default): the top-left and bottom-right
// quarters of the 640 x 200 screen white, the other two black, so that a
// screenshot shows where the frame lies and at which shape. The picture
// "lines": one-pixel lines four pixels apart, so that every column and every
// row is a line somewhere: in the top-left and bottom-right quarters upright
// lines, in the other two level ones; each quarter in four bands, band b
// with its lines at x (or y) = b modulo 4. With --times, each key's arrival
// is written to TIMES_FILE as nanoseconds of the system clock, for latency
// measurements.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "host/window/window_runner.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/program_end.h"
#include "platform/machine/screen_services.h"

namespace {

// Upright lines in the quarter at (left, top), bands of 25 rows.
void uprightLines(korvik::Machine& machine, int left, int top) {
  for (int band = 0; band < 4; ++band) {
    for (int x = left + band; x < left + 320; x += 4) {
      korvik::fillBox(machine, x, top + band * 25, x, top + band * 25 + 24,
                      korvik::Colour::Foreground);
    }
  }
}

// Level lines in the quarter at (left, top), bands of 80 columns.
void levelLines(korvik::Machine& machine, int left, int top) {
  for (int band = 0; band < 4; ++band) {
    for (int y = top + band; y < top + 100; y += 4) {
      korvik::fillBox(machine, left + band * 80, y, left + band * 80 + 79, y,
                      korvik::Colour::Foreground);
    }
  }
}

std::string describe(const korvik::KeyString& key) {
  std::string line;
  for (const char c : key) {
    if (!line.empty()) line += ' ';
    line += std::to_string(static_cast<unsigned char>(c));
  }
  return line;
}

long long nowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: window_key_echo KEYS_FILE [--scale aspect|even] [--times TIMES_FILE]\n"
                 "                       [--picture quarters|lines] [--fullscreen yes]\n";
    return 2;
  }
  const std::string keysPath = argv[1];
  std::string timesPath;
  std::string picture = "quarters";
  korvik::WindowOptions options;
  options.mute = true;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--scale") {
      const auto mode = korvik::parseScaleMode(argv[i + 1]);
      if (!mode) {
        std::cerr << "window_key_echo: unknown scale " << argv[i + 1] << '\n';
        return 2;
      }
      options.scale = *mode;
    } else if (option == "--times") {
      timesPath = argv[i + 1];
    } else if (option == "--picture") {
      picture = argv[i + 1];
    } else if (option == "--fullscreen") {
      options.fullscreen = std::string(argv[i + 1]) == "yes";
    }
  }

  return korvik::runInWindow(options, [&](korvik::Machine& machine) {
    std::ofstream keys(keysPath);
    std::ofstream times;
    if (!timesPath.empty()) times.open(timesPath);
    korvik::setGraphicsMode(machine);
    if (picture == "lines") {
      uprightLines(machine, 0, 0);
      levelLines(machine, 320, 0);
      levelLines(machine, 0, 100);
      uprightLines(machine, 320, 100);
    } else {
      korvik::fillBox(machine, 0, 0, 319, 99, korvik::Colour::Foreground);
      korvik::fillBox(machine, 320, 100, 639, 199, korvik::Colour::Foreground);
    }
    for (;;) {
      const korvik::KeyString key = korvik::pollKey(machine);
      if (key.empty()) continue;
      if (times.is_open()) times << nowNanoseconds() << std::endl;
      keys << describe(key) << std::endl;
      // Each key flips a small block in the black top-right quarter, so the
      // screen changes with every key as it does in the editor.
      korvik::fillBox(machine, 600, 10, 629, 19,
                      (key.size() & 1) ? korvik::Colour::Foreground : korvik::Colour::Background);
      if (key == "\x1b") korvik::endProgram(machine, korvik::ExitStatus::Success);
      // "b": busy for a second without polling, as the editor is while it
      // draws; keys pressed meanwhile must wait their turn, in order.
      if (key == "b") std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  });
}
