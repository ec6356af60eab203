#pragma once

#include "platform/files/picture_store.h"
#include "platform/files/posix_file_system.h"
#include "platform/machine/display.h"
#include "platform/machine/host.h"
#include "platform/raster/service_error.h"

namespace korvik {

// The platform's whole state: the display, the text colour, the function-key
// line, the tone that may be sounding, the picture files, and its two doors to
// the outside: the host that shows the screen, and the file system the
// picture files are kept in (the host's own unless it is given another). A
// host's runner makes one per run and hands it to the program; every service
// acts on the machine it is given, so two machines never see each other.
struct Machine {
  explicit Machine(Host& attachedHost, FileSystem& files = posixFileSystem())
      : host(attachedHost), pictures(files) {}
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Host& host;
  // The text screen as the system left it.
  Display display;
  int textColour = 7;
  bool functionKeyLineShown = true;
  double toneEndsAt = 0;
  // Where picture files are read, written and listed.
  PictureStore pictures;

  // Marks the display as changed for the host.
  void touchDisplay() { ++display.version; }
};

// Raises `number` as a ServiceError, after telling the machine's host (the
// headless runner traces it). A failing service calls this at the point of
// failure, once it has undone nothing: whatever it had already done stays done.
[[noreturn]] void raiseServiceError(Machine& machine, int number);

// Runs a call of a layer that raises its errors without a machine to tell (the
// raster operations, the picture store), so that the host hears of a failure
// as of every other failing service.
template <class Call>
auto reportingFailures(Machine& machine, Call&& call) {
  try {
    return call();
  } catch (const ServiceError& failure) {
    raiseServiceError(machine, failure.number);
  }
}

}  // namespace korvik
