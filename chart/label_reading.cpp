// Labels are printed into whole 8 x 8 text cells, each cell replaced by its
// glyph, so a label cell shows a glyph of the font exactly. The one thing
// that may lie over it afterwards is the grid overlay, which only lights the
// dark pixels of its lines: where the overlay is shown, a cell's pixels on a
// grid line are not looked at.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "chart/reading_steps.h"
#include "platform/raster/font.h"

namespace korvik::reading {
namespace {

constexpr char kNoGlyph = 0;
constexpr char kFirstPrintable = '!';
constexpr char kLastPrintable = '~';

using CellBits = std::array<std::uint8_t, 8>;

CellBits cellBits(const PixelMap& map, int row, int column) {
  CellBits bits{};
  for (int line = 0; line < 8; ++line) {
    for (int dot = 0; dot < 8; ++dot) {
      if (map.at(column * 8 + dot, row * 8 + line)) {
        bits[static_cast<std::size_t>(line)] |= static_cast<std::uint8_t>(0x80 >> dot);
      }
    }
  }
  return bits;
}

CellBits gridBits(int row, int column) {
  CellBits bits{};
  for (int line = 0; line < 8; ++line) {
    for (int dot = 0; dot < 8; ++dot) {
      if (onGridLine(column * 8 + dot, row * 8 + line)) {
        bits[static_cast<std::size_t>(line)] |= static_cast<std::uint8_t>(0x80 >> dot);
      }
    }
  }
  return bits;
}

bool sameOutside(const CellBits& a, const Glyph& b, const CellBits& ignored) {
  for (std::size_t i = 0; i < 8; ++i) {
    if ((a[i] & ~ignored[i]) != (b[i] & ~ignored[i])) return false;
  }
  return true;
}

// The character the cell shows: a printable one, ' ' for a dark cell, or
// kNoGlyph.
char characterOf(const CellBits& cell, const CellBits& ignored) {
  const Glyph blank{};
  if (sameOutside(cell, blank, ignored)) return ' ';
  for (char c = kFirstPrintable; c <= kLastPrintable; ++c) {
    if (sameOutside(cell, glyphFor(static_cast<std::uint8_t>(c)), ignored)) return c;
  }
  return kNoGlyph;
}

bool holdsLetterOrDigit(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Collects the runs of one text row: words joined by single blank cells.
class RowRuns {
 public:
  RowRuns(int row, Chart& chart, LabelCells& cells) : row_(row), chart_(chart), cells_(cells) {}

  void take(int column, char c) {
    if (c == kNoGlyph) {
      finish();
    } else if (c == ' ') {
      if (!text_.empty() && ++blanks_ > 1) finish();
    } else {
      if (text_.empty()) {
        start_ = column;
      } else {
        text_.append(static_cast<std::size_t>(blanks_), ' ');
      }
      blanks_ = 0;
      text_ += c;
    }
  }

  void finish() {
    if (holdsLetterOrDigit(text_)) {
      ChartLabel label;
      label.text = text_;
      label.row = row_ + 1;
      label.column = start_ + 1;
      chart_.labels.push_back(label);
      for (std::size_t i = 0; i < text_.size(); ++i) {
        cells_[static_cast<std::size_t>(row_ * kTextColumns + start_) + i] = true;
      }
    }
    text_.clear();
    blanks_ = 0;
  }

 private:
  int row_;
  Chart& chart_;
  LabelCells& cells_;
  std::string text_;
  int start_ = 0;
  int blanks_ = 0;
};

}  // namespace

void readLabels(const PixelMap& map, bool grid, Chart& chart, LabelCells& cells) {
  const CellBits none{};
  for (int row = 0; row < kTextRows; ++row) {
    RowRuns runs(row, chart, cells);
    for (int column = kFirstLabelColumn; column < kTextColumns; ++column) {
      runs.take(column,
                characterOf(cellBits(map, row, column), grid ? gridBits(row, column) : none));
    }
    runs.finish();
  }
}

}  // namespace korvik::reading
