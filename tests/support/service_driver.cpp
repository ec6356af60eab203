// A small program that drives the platform services under the headless
// runner, so the runner's keys, dumps and traces can be tested apart from the
// editor. Keys: g graphics screen, t 40-column text, x 80-column text,
// s save "DRIVER.PIC", l load it, f list "*.PIC", b beep, n three tones,
// e a service error (a stamp off the screen), q end with status 0, w end
// with status 1. Every other key is printed as its codes ("0 72" for Up).

#include <iostream>
#include <string>

#include "host/headless/headless_runner.h"
#include "platform/disk_services.h"
#include "platform/keyboard.h"
#include "platform/program_end.h"
#include "platform/screen_services.h"
#include "platform/service_error.h"
#include "platform/sound.h"
#include "platform/text_services.h"

namespace {

void drive() {
  using namespace korvik;
  for (;;) {
    KeyString key;
    while (key.empty()) key = pollKey();
    try {
      if (key == "g") {
        setGraphicsMode();
      } else if (key == "t") {
        setTextMode40();
      } else if (key == "x") {
        setTextMode80();
      } else if (key == "s") {
        saveScreenImage("DRIVER.PIC");
      } else if (key == "l") {
        loadScreenImage("DRIVER.PIC");
      } else if (key == "f") {
        listFiles("*.PIC");
      } else if (key == "b") {
        beep();
      } else if (key == "n") {
        playTone(3000, 1);
        playTone(3500, 1);
        playTone(3000, 1);
      } else if (key == "e") {
        stampImage(639, 199, captureImage(0, 0, 7, 7, 100));
      } else if (key == "q") {
        endProgram(ExitStatus::Success);
      } else if (key == "w") {
        endProgram(ExitStatus::Failure);
      } else {
        std::string codes;
        for (unsigned char c : key) codes += std::to_string(c) + " ";
        printText(codes, LineEnd::Newline);
      }
    } catch (const ServiceError& failure) {
      printText("ERROR " + std::to_string(failure.number), LineEnd::Newline);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  korvik::HeadlessOptions options;
  // Takes the runner's own options; --headless is implied.
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    const bool hasValue = i + 1 < argc;
    if (name == "--keys" && hasValue) options.keysPath = argv[++i];
    if (name == "--dump" && hasValue) options.dumpPath = argv[++i];
    if (name == "--trace" && hasValue) options.tracePath = argv[++i];
  }
  if (options.keysPath.empty()) {
    std::cerr << "usage: korvik_service_driver --keys FILE [--dump FILE] [--trace FILE]\n";
    return 2;
  }
  return korvik::runHeadless(options, drive);
}
