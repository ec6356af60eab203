#include <emscripten.h>

#include "host/web/record_file_system.h"
#include "host/web/web_host.h"
#include "platform/machine/machine.h"

namespace korvik {
namespace {

// The picture folder's name: its files are the page's IndexedDB records.
constexpr const char* kPictureDirectory = "/korvik";
// The side picture, built into the page.
constexpr const char* kProgramDirectory = "/program";

}  // namespace

void runInPage(const std::function<void(Machine&)>& program) {
  RecordFileSystem files(kPictureDirectory);
  WebHost host;
  // From here on the page may hand over keys.
  EM_ASM({
    if (window.korvikPage) window.korvikPage.started();
  });
  Machine machine(host, files);
  machine.pictures.directory = kPictureDirectory;
  machine.pictures.programDirectory = kProgramDirectory;
  try {
    program(machine);
  } catch (const ProgramEnded&) {
    // The page says the program has ended.
  }
}

}  // namespace korvik
