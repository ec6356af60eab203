#pragma once

// Helpers for the end-to-end tests of the editor's spine: the key past the
// title and repeated keys for raw key scripts (editor_script.h builds the
// ones that steer the arrow), the arrow's picture as start-up builds it, and
// pictures combined by exclusive-or the way the editor stamps them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/arrow_keys.h"
#include "platform/raster/graphics_screen.h"
#include "support/korvik_run.h"
#include "support/screen_picture.h"

namespace korvik::spine {

using e2e::kPastTitle;

// The arrow as start-up draws it: a solid triangle (0,4)-(0,0)-(8,0) and the
// shaft (0,0)-(16,8), cut at the image's right edge x 12. Worked out from the
// line rule: the error term starts at half the longer length.
inline constexpr std::array<std::string_view, 9> kArrowRows = {
    "#########....",  //
    "########.....",  //
    "######.......",  //
    "####.##......",  //
    "##.....##....",  //
    ".........##..",  //
    "...........##",  //
    ".............",  //
    ".............",  //
};

// Exclusive-or of a '#'/'.' picture into the screen at (x, y).
inline void stampRows(GraphicsScreen& screen, int x, int y, const std::vector<std::string>& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (rows[r][c] != '#') continue;
      const int px = x + static_cast<int>(c);
      const int py = y + static_cast<int>(r);
      screen.setPixel(px, py, screen.pixel(px, py) ? Colour::Background : Colour::Foreground);
    }
  }
}

inline void stampArrow(GraphicsScreen& screen, int x, int y) {
  stampRows(screen, x, y, std::vector<std::string>(kArrowRows.begin(), kArrowRows.end()));
}

// The outline of a width x height rectangle as '#'/'.' rows.
inline std::vector<std::string> boxOutline(int width, int height) {
  std::vector<std::string> rows;
  rows.push_back(std::string(static_cast<std::size_t>(width), '#'));
  for (int r = 1; r < height - 1; ++r) {
    rows.push_back("#" + std::string(static_cast<std::size_t>(width - 2), '.') + "#");
  }
  rows.push_back(std::string(static_cast<std::size_t>(width), '#'));
  return rows;
}

inline std::string joinRows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// The three refusal tones, in order.
inline const std::vector<std::string> kRefusalTones = {"tone 3000 1", "tone 3500 1", "tone 3000 1"};

// The trace lines from the first tone on (start-up traces the mode changes
// and the side picture's load before anything else).
inline std::vector<std::string> tonesOf(const testing::KorvikRun& run) {
  std::vector<std::string> tones;
  for (const std::string& line : run.trace) {
    if (line.rfind("tone ", 0) == 0) tones.push_back(line);
  }
  return tones;
}

// The same key `count` times in a row.
inline std::string times(int count, std::string_view key) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += key;
  return keys;
}

inline std::vector<std::string> repeated(const std::vector<std::string>& lines, int times) {
  std::vector<std::string> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), lines.begin(), lines.end());
  return all;
}

}  // namespace korvik::spine
