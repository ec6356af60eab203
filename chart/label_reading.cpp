// Labels are printed into whole 8 x 8 text cells, each cell replaced by its
// glyph, so a label cell shows a glyph of the font exactly. The one thing
// that may lie over it afterwards is the grid overlay, which only lights the
// dark pixels of its lines: where the overlay is shown, a cell's pixels on a
// grid line are not looked at.
//
// A label written into a symbol is clipped to the symbol's inside, so a cell
// that reaches over the outline keeps the outline's pixels there and shows
// the glyph only inside. Such a cell is read by the same clip rule the label
// was written with: the pixels outside the inside must be exactly those of
// one of the nine symbols stamped in that placement cell, and the pixels
// inside exactly those of the glyph.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

#include "chart/label_placement.h"
#include "chart/reading_steps.h"
#include "chart/symbol_shapes.h"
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

// The placement cell whose symbol frame the text cell overlaps, if any (the
// frames lie apart by more than a text cell, so there is at most one).
std::optional<CellPosition> placementCellUnder(int row, int column) {
  std::optional<int> placementRow;
  std::optional<int> placementColumn;
  for (int i = 0; i < kPlacementCells; ++i) {
    const int top = kCellRows[static_cast<std::size_t>(i)].snap;
    const int left = kCellColumns[static_cast<std::size_t>(i)].snap;
    if (top <= row * 8 + 7 && row * 8 <= top + kSymbolHeight - 1) placementRow = i;
    if (left <= column * 8 + 7 && column * 8 <= left + kSymbolWidth - 1) placementColumn = i;
  }
  if (!placementRow || !placementColumn) return std::nullopt;
  return CellPosition{*placementRow, *placementColumn};
}

// Which of the cell's pixels a label written into the symbol may change,
// and the symbol's own pixels in the cell.
struct ClippedCell {
  CellBits inside{};
  CellBits image{};
};

// Each kind's inside on each row of its frame, from the frame's left edge:
// the same for a symbol in any cell, so worked out once.
using InsideRows = std::array<std::optional<InsideSpan>, kSymbolHeight>;

const std::array<InsideRows, kDrawableSymbolCount>& insideRows() {
  static const auto rows = [] {
    std::array<InsideRows, kDrawableSymbolCount> all{};
    const CellPosition first{0, 0};
    for (int kind = 0; kind < kDrawableSymbolCount; ++kind) {
      for (int row = 0; row < kSymbolHeight; ++row) {
        auto span = insideSpan({SymbolKind(kind), first}, cellSnapY(first) + row);
        if (span) {
          span->first -= cellSnapX(first);
          span->last -= cellSnapX(first);
        }
        all[static_cast<std::size_t>(kind)][static_cast<std::size_t>(row)] = span;
      }
    }
    return all;
  }();
  return rows;
}

// None when the whole cell or none of it lies inside: then the plain
// reading is all there is.
std::optional<ClippedCell> clippedCell(const PlacedSymbol& symbol, int row, int column) {
  ClippedCell cell;
  const int left = cellSnapX(symbol.cell);
  const int top = cellSnapY(symbol.cell);
  const InsideRows& rows = insideRows()[static_cast<std::size_t>(symbol.kind)];
  bool some = false;
  bool all = true;
  for (int line = 0; line < 8; ++line) {
    const int y = row * 8 + line;
    const bool inFrame = y >= top && y < top + kSymbolHeight;
    const std::optional<InsideSpan> inside =
        inFrame ? rows[static_cast<std::size_t>(y - top)] : std::nullopt;
    for (int dot = 0; dot < 8; ++dot) {
      const int x = column * 8 + dot - left;
      if (inside && inside->first <= x && x <= inside->last) {
        cell.inside[static_cast<std::size_t>(line)] |= static_cast<std::uint8_t>(0x80 >> dot);
      }
    }
    some = some || cell.inside[static_cast<std::size_t>(line)] != 0;
    all = all && cell.inside[static_cast<std::size_t>(line)] == 0xFF;
  }
  if (!some || all) return std::nullopt;
  const StampImage& image = symbolImage(symbol.kind);
  for (int line = 0; line < 8; ++line) {
    for (int dot = 0; dot < 8; ++dot) {
      const int ix = column * 8 + dot - left;
      const int iy = row * 8 + line - top;
      if (ix >= 0 && ix < image.width && iy >= 0 && iy < image.height && image.pixel(ix, iy)) {
        cell.image[static_cast<std::size_t>(line)] |= static_cast<std::uint8_t>(0x80 >> dot);
      }
    }
  }
  return cell;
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

// The character a cell that reaches over a symbol's outline shows inside
// it, or kNoGlyph. Only a cell that the outline crosses, with some of its
// pixels inside, is read so; a dark inside is a blank.
char clippedCharacterOf(const CellBits& cell, const CellBits& ignored, int row, int column) {
  const std::optional<CellPosition> under = placementCellUnder(row, column);
  if (!under) return kNoGlyph;
  for (int kind = 0; kind < kDrawableSymbolCount; ++kind) {
    const std::optional<ClippedCell> clip = clippedCell({SymbolKind(kind), *under}, row, column);
    if (!clip) continue;
    CellBits notLooked = ignored;
    bool crossed = false;
    bool outsideMatches = true;
    for (std::size_t i = 0; i < 8; ++i) {
      const auto outside = static_cast<std::uint8_t>(~clip->inside[i] & ~ignored[i]);
      crossed = crossed || (clip->image[i] & outside) != 0;
      outsideMatches = outsideMatches && (cell[i] & outside) == (clip->image[i] & outside);
      notLooked[i] = static_cast<std::uint8_t>(notLooked[i] | ~clip->inside[i]);
    }
    if (!crossed || !outsideMatches) continue;
    const char c = characterOf(cell, notLooked);
    if (c != kNoGlyph) return c;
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
      const CellBits cell = cellBits(map, row, column);
      const CellBits ignored = grid ? gridBits(row, column) : none;
      char c = characterOf(cell, ignored);
      if (c == kNoGlyph) c = clippedCharacterOf(cell, ignored, row, column);
      runs.take(column, c);
    }
    runs.finish();
  }
}

}  // namespace korvik::reading
