// A small program that drives the platform services under the headless
// runner, so the runner's keys, dumps and traces can be tested apart from the
// editor. Keys: g graphics screen, t 40-column text, x 80-column text,
// s save "DRIVER.PIC", l load it, f list "*.PIC", b beep, n three tones,
// e a service error (a stamp off the screen), q end with status 0, w end
// with status 1. Every other key is printed as its codes ("0 72" for Up).

#include <iostream>
#include <string>

#include "host/headless/headless_runner.h"
#include "platform/machine/disk_services.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/program_end.h"
#include "platform/machine/screen_services.h"
#include "platform/machine/sound.h"
#include "platform/machine/text_services.h"
#include "platform/raster/service_error.h"

namespace {

void drive(korvik::Machine& machine) {
  using namespace korvik;
  for (;;) {
    KeyString key;
    while (key.empty()) key = pollKey(machine);
    try {
      if (key == "g") {
        setGraphicsMode(machine);
      } else if (key == "t") {
        setTextMode40(machine);
      } else if (key == "x") {
        setTextMode80(machine);
      } else if (key == "s") {
        saveScreenImage(machine, "DRIVER.PIC");
      } else if (key == "l") {
        placeScreenImage(machine, readScreenImage(machine, "DRIVER.PIC"));
      } else if (key == "f") {
        listFiles(machine, "*.PIC");
      } else if (key == "b") {
        beep(machine);
      } else if (key == "n") {
        playTone(machine, 3000, 1);
        playTone(machine, 3500, 1);
        playTone(machine, 3000, 1);
      } else if (key == "e") {
        stampImage(machine, 639, 199, captureImage(machine, 0, 0, 7, 7, 100));
      } else if (key == "q") {
        endProgram(machine, ExitStatus::Success);
      } else if (key == "w") {
        endProgram(machine, ExitStatus::Failure);
      } else {
        std::string codes;
        for (unsigned char c : key) codes += std::to_string(c) + " ";
        printText(machine, codes, LineEnd::Newline);
      }
    } catch (const ServiceError& failure) {
      printText(machine, "ERROR " + std::to_string(failure.number), LineEnd::Newline);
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
