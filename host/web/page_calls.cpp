// What the page calls: its keys, text, pointer, test scripts and the screen
// for download, handed to the page's one host.

#include <emscripten.h>

#include <cstdint>
#include <vector>

#include "host/web/browser_keys.h"
#include "host/web/web_host.h"

extern "C" {

// What korvik_key says of a key.
enum PageKey : int {
  // No key of the PC keyboard: the browser keeps its meaning.
  kKeyUnknown = 0,
  // A key of the keyboard that gives the program nothing by itself: it
  // types (its character comes as text) or means nothing here.
  kKeyPassed = 1,
  // Handed to the program.
  kKeyTaken = 2,
};

// A key pressed in the page: KeyboardEvent.code and .key, and the modifiers
// held (AltGraph apart from Alt), mapped as the window maps its keys.
EMSCRIPTEN_KEEPALIVE int korvik_key(const char* code, const char* key, int shift, int ctrl, int alt,
                                    int altGraph, int numLock) {
  const korvik::Key pressed = korvik::keyFromBrowser(code, key);
  if (pressed.name == korvik::KeyName::Other) return kKeyUnknown;
  const korvik::KeyModifiers modifiers{.shift = shift != 0,
                                       .ctrl = ctrl != 0,
                                       .alt = alt != 0,
                                       .rightAlt = altGraph != 0,
                                       .altGr = false,
                                       .numLock = numLock != 0};
  return korvik::webHost().pressKey(pressed, modifiers) ? kKeyTaken : kKeyPassed;
}

// Typed text (UTF-8), each character that code page 437 has as a key.
EMSCRIPTEN_KEEPALIVE void korvik_text(const char* utf8) {
  korvik::webHost().typeText(utf8);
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
