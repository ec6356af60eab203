// What the page calls: its keys, text, pointer, test scripts and the screen
// for download, handed to the page's one host.

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/web/browser_keys.h"
#include "host/web/page_chart.h"
#include "host/web/picture_import.h"
#include "host/web/web_host.h"

namespace {

// The chart the page last asked to be read.
korvik::PageChart& chartRead() {
  static korvik::PageChart chart;
  return chart;
}

}  // namespace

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

// What the page's Pointer Events did, at a picture pixel: 0 the button went
// down, 1 the pointer moved, 2 the button came up, 3 the button went down
// the second time of a double click (the page tells which press that is).
EMSCRIPTEN_KEEPALIVE void korvik_pointer(int action, int x, int y) {
  using korvik::PointerAction;
  constexpr PointerAction kActions[] = {PointerAction::Press, PointerAction::Move,
                                        PointerAction::Release, PointerAction::DoubleClick};
  if (action < 0 || action > 3) return;
  korvik::webHost().pointer(korvik::PointerEvent{kActions[action], x, y});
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

// Whether an imported file is a picture LOAD would read: 0 it is, 1 too
// large, 2 not a picture, 3 cut short. `head` holds its first `headLength`
// bytes (at least the 129 records LOAD reads, where it has them).
EMSCRIPTEN_KEEPALIVE int korvik_import_check(const std::uint8_t* head, int headLength,
                                             double fileSize) {
  const std::span<const std::uint8_t> bytes(head, static_cast<std::size_t>(headLength));
  return static_cast<int>(korvik::checkImport(bytes, static_cast<std::uint64_t>(fileSize)));
}

// The name an imported file is stored under (UTF-8), away from the names in
// `taken` (one a line) when it has to be made.
EMSCRIPTEN_KEEPALIVE const char* korvik_import_name(const char* name, const char* taken) {
  static std::string made;
  std::vector<std::string> names;
  std::string_view rest = taken;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    names.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  made = korvik::importName(name, names);
  return made.c_str();
}

// The picture LOAD would show for a stored file's bytes, one byte a pixel,
// 640 x 200; null when it is no picture.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* korvik_picture_pixels(const std::uint8_t* file,
                                                               int length) {
  static std::vector<std::uint8_t> pixels;
  pixels =
      korvik::picturePixels(std::span<const std::uint8_t>(file, static_cast<std::size_t>(length)));
  return pixels.empty() ? nullptr : pixels.data();
}

// Reads the chart from the drawing the editor last handed over, for
// korvik_chart_text.
EMSCRIPTEN_KEEPALIVE void korvik_read_chart() {
  chartRead() = korvik::readPageChart(korvik::webHost().keptDrawing());
}

// What the chart last read gives (UTF-8): 0 its description, 1 its Mermaid
// flowchart (empty without symbols), 2 the message that says what copying
// it gives.
EMSCRIPTEN_KEEPALIVE const char* korvik_chart_text(int which) {
  const korvik::PageChart& chart = chartRead();
  switch (which) {
    case 0:
      return chart.description.c_str();
    case 1:
      return chart.mermaid.c_str();
    default:
      return chart.copyMessage.c_str();
  }
}

}  // extern "C"
