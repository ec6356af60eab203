#pragma once

// Helpers shared by the editor's end-to-end tests: key scripts that steer the
// arrow cursor to a place, the places of the menu words and palette cells,
// and reading text back from a screen dump.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/arrow_keys.h"
#include "support/korvik_run.h"
#include "support/screen_picture.h"

namespace korvik::e2e {

using testing::KorvikRun;
using testing::runKorvik;
using testing::RunOptions;
using testing::ScreenPicture;
using testing::TemporaryDirectory;

// Where the tip of the arrow has to stand for an Enter on each menu word and
// palette cell.
struct Place {
  int x;
  int y;
};
constexpr Place kSaveWord{16, 116};
constexpr Place kLoadWord{16, 124};
constexpr Place kPrintWord{16, 132};
constexpr Place kTextWord{16, 140};
constexpr Place kGridWord{16, 148};
constexpr Place kLinesWord{16, 156};
constexpr Place kFilesWord{16, 164};
constexpr Place kClearWord{16, 180};
constexpr Place kQuitWord{16, 188};
// Text row 22 of the menu holds no word: the arrow parked there lies wholly
// in the left strip, out of the drawing area.
constexpr Place kParking{16, 172};
constexpr Place kProcCell{16, 4};
constexpr Place kDescCell{16, 44};
constexpr Place kAuxCell{16, 68};
constexpr Place kDiskCell{16, 84};
constexpr Place kIpopCell{48, 4};
constexpr Place kTermCell{48, 68};
constexpr Place kEraserCell{48, 84};

// A key script under construction that follows the arrow as it goes. It
// starts with the key that ends the title screen; the arrow then stands at
// (64, 84), and each cursor key moves it by 8 pixels. Calls chain, so the
// keys come in the order written.
class Script {
 public:
  Script& to(int x, int y) {
    keys_ += arrowKeys(cursorX_, cursorY_, x, y);
    return *this;
  }
  Script& to(Place place) { return to(place.x, place.y); }
  // Moves there and presses Enter.
  Script& enterAt(int x, int y) { return to(x, y).type("<ENTER>"); }
  Script& enterAt(Place place) { return enterAt(place.x, place.y); }
  // Keys as the key script writes them: characters and <NAME> keys.
  Script& type(std::string_view keys) {
    keys_ += keys;
    return *this;
  }
  // A copy that goes on from here, leaving this script as it is.
  Script branch() const { return *this; }
  // A left click with the pointer at the pixel (one the arrow can stand on):
  // the arrow goes there, and the click is Enter.
  Script& clickAt(Place place) {
    keys_ += "<CLICK:" + std::to_string(place.x) + "," + std::to_string(place.y) + ">";
    cursorX_ = place.x;
    cursorY_ = place.y;
    return *this;
  }
  Script& clickAt(int x, int y) { return clickAt(Place{x, y}); }

  const std::string& keys() const { return keys_; }

 private:
  std::string keys_{kPastTitle};
  int cursorX_ = kArrowStartX;
  int cursorY_ = kArrowStartY;
};

// Whether the cells of `row` from `column` on show the characters of
// `codes` one after the other (any code page 437 character, the field's
// diamond 4 included).
inline bool cellsShow(const testing::ScreenPicture& screen, int row, int column,
                      std::string_view codes) {
  for (std::size_t i = 0; i < codes.size(); ++i) {
    if (!screen.cellShows(row, column + static_cast<int>(i), static_cast<std::uint8_t>(codes[i]))) {
      return false;
    }
  }
  return true;
}

// A rectangle of one colour as rows() writes it.
inline std::string plainRows(int width, int height, char pixel = '.') {
  std::string rows;
  for (int y = 0; y < height; ++y)
    rows += std::string(static_cast<std::size_t>(width), pixel) + "\n";
  return rows;
}

// Every pixel of the rectangle equal in the two pictures.
inline bool sameArea(const testing::ScreenPicture& a, const testing::ScreenPicture& b, int x1,
                     int y1, int x2, int y2) {
  return a.rows(x1, y1, x2, y2) == b.rows(x1, y1, x2, y2);
}

// A picture file cut short: the header and 100 bytes of lit pixels.
inline std::vector<std::uint8_t> cutShortPicture() {
  std::vector<std::uint8_t> bytes = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40};
  bytes.resize(bytes.size() + 100, 0xFF);
  return bytes;
}

}  // namespace korvik::e2e
