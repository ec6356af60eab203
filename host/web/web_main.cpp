// The editor in a web page: the page's functions (keys, text, pointer, test
// scripts, the screen for download), the browser's storage as the picture
// directory, and the run itself.

#include <emscripten.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/main_loop.h"
#include "host/web/web_host.h"
#include "host/window/key_mapping.h"
#include "platform/machine/machine.h"

namespace {

// Where the pictures live: a folder kept in the browser's IndexedDB.
constexpr const char* kPictureDirectory = "/korvik";
// The side picture, built into the page.
constexpr const char* kProgramDirectory = "/program";

}  // namespace

extern "C" {

// A key as the page saw it, in SDL's key codes and modifier bits, mapped as
// the window maps it. 1 when it is a key of the program.
EMSCRIPTEN_KEEPALIVE int korvik_key(int keycode, int modifiers) {
  const auto key = korvik::keyStringForKey(keycode, static_cast<Uint16>(modifiers));
  if (!key) return 0;
  korvik::webHost().pushKey(*key);
  return 1;
}

// Typed text (UTF-8), each character that code page 437 has as a key.
EMSCRIPTEN_KEEPALIVE void korvik_text(const char* utf8) {
  for (korvik::KeyString& key : korvik::keyStringsForText(utf8)) {
    korvik::webHost().pushKey(std::move(key));
  }
}

EMSCRIPTEN_KEEPALIVE void korvik_pointer(int x, int y, int click) {
  korvik::webHost().pointer(x, y, click != 0);
}

// 1 once the program has taken every key handed over and waits for more.
EMSCRIPTEN_KEEPALIVE int korvik_idle() {
  return korvik::webHost().idle() ? 1 : 0;
}

// The screen as a picture file; its length through `length`.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* korvik_screen(int* length) {
  static std::vector<std::uint8_t> bytes;
  bytes = korvik::webHost().screenPicture();
  *length = static_cast<int>(bytes.size());
  return bytes.data();
}

}  // extern "C"

int main() {
  // The browser's file system starts with every permission masked off, which
  // would give each saved picture no permissions at all: the usual mask.
  ::umask(022);
  // The stored pictures come back from IndexedDB before the program starts.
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

  korvik::WebHost host;
  // From here on the page may hand over keys.
  EM_ASM({
    if (window.korvikPage) window.korvikPage.started();
  });
  korvik::Machine machine(host);
  machine.pictures.directory = kPictureDirectory;
  machine.pictures.programDirectory = kProgramDirectory;
  korvik::Editor editor(machine);
  try {
    korvik::runEditor(editor);
  } catch (const korvik::ProgramEnded&) {
    // The page says the program has ended.
  }
  return 0;
}
