#include <emscripten.h>
#include <sys/stat.h>

#include "host/web/web_host.h"
#include "platform/machine/machine.h"

namespace korvik {
namespace {

// Where the pictures live: a folder kept in the browser's IndexedDB.
constexpr const char* kPictureDirectory = "/korvik";
// The side picture, built into the page.
constexpr const char* kProgramDirectory = "/program";

// Mounts the picture folder and waits until the stored pictures are back
// from IndexedDB.
void openPictureStorage() {
  EM_ASM(
      {
        FS.mkdir(UTF8ToString($0));
        FS.mount(IDBFS, {}, UTF8ToString($0));
        Module.korvikFilesReady = false;
        FS.syncfs(
            true, function() { Module.korvikFilesReady = true; });
      },
      kPictureDirectory);
  while (!EM_ASM_INT({ return Module.korvikFilesReady ? 1 : 0; })) emscripten_sleep(10);
}

}  // namespace

void runInPage(const std::function<void(Machine&)>& program) {
  // The browser's file system starts with every permission masked off, which
  // would give each saved picture no permissions at all: the usual mask.
  ::umask(022);
  openPictureStorage();
  WebHost host;
  // From here on the page may hand over keys.
  EM_ASM({
    if (window.korvikPage) window.korvikPage.started();
  });
  Machine machine(host);
  machine.pictures.directory = kPictureDirectory;
  machine.pictures.programDirectory = kProgramDirectory;
  try {
    program(machine);
  } catch (const ProgramEnded&) {
    // The page says the program has ended.
  }
}

}  // namespace korvik
