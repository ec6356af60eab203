#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/placement_cells.h"
#include "chart/symbol_kind.h"

namespace korvik {

// A chart as it was read back from a picture: the symbols in the placement
// cells, the labels in the text cells, the lines that join symbols, and what
// could be none of these. Indices refer into the chart's own vectors.

struct PixelPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct ChartSymbol {
  SymbolKind kind = SymbolKind::PROC;
  CellPosition cell;
  // The labels that are the symbol's own text (inside its outline, or
  // written over it), top to bottom.
  std::vector<int> labels;
};

enum class LabelRole {
  InsideSymbol,  // the symbol's own text
  BesideSymbol,  // next to a symbol, outside its frame
  OnConnection,  // beside (or over) a line that joins symbols
  Free,          // near nothing recognised
};

struct ChartLabel {
  std::string text;
  // The text cell of its first character, 1-based as the editor counts them:
  // row 1 to 25, column 1 to 80. The label covers `text.size()` cells.
  int row = 1;
  int column = 1;
  LabelRole placement = LabelRole::Free;
  std::optional<int> symbol;
  std::optional<int> connection;
};

// How a connection's arrowheads point, in the order `from`, `to`.
enum class ArrowDirection { None, Forward, BothWays };

struct ChartConnection {
  int from = 0;
  int to = 0;
  ArrowDirection direction = ArrowDirection::None;
  // The nearest label beside the line, if any.
  std::optional<int> label;
};

// A straight line that joins no two symbols.
struct FreeLine {
  PixelPoint from;
  PixelPoint to;
};

enum class OtherArea {
  SideStrip,  // columns 0 to 80: the palette, the menu, the print view's strip
  Drawing,    // a mark in the drawing area that is no symbol, label or line
};

// Lit pixels that are none of the above, by their bounding box.
struct OtherMark {
  OtherArea area = OtherArea::Drawing;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int pixels = 0;
};

struct Chart {
  bool gridOverlay = false;
  std::vector<ChartSymbol> symbols;
  std::vector<ChartLabel> labels;
  std::vector<ChartConnection> connections;
  std::vector<FreeLine> freeLines;
  std::vector<OtherMark> others;
};

// The name of a kind as the palette writes it ("PROC").
const char* symbolKindName(SymbolKind kind);

}  // namespace korvik
