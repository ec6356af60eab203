#pragma once

#include <optional>
#include <span>
#include <vector>

#include "chart/placement_cells.h"
#include "chart/symbol_kind.h"
#include "platform/raster/graphics_screen.h"

namespace korvik {

// A connector joins two stamped symbols with horizontal and vertical
// segments and ends in a small filled arrowhead on the second one.
//
// The route runs along lanes: the middle row and middle column of every
// placement cell, and lanes in the gaps between the cells (two in each gap,
// four pixels either side of the grid line, one left of the first column at
// x 84, one above the first row at y 1 and one below the last at y 198). Of
// the routes along them that cross no other symbol's 97 x 33 frame, it takes
// the one with the fewest bends, then the shortest, then the one that leaves
// its first symbol sideways. So two symbols that face each other in a row or
// a column with nothing between are joined by one straight segment. A
// connector to a symbol above in the same column is a loop back: it never
// leaves by the top nor enters by the bottom, but goes out by a side, along
// the gap beside the cells and into the target's same side. The last
// segment is long enough for the arrowhead to stand clear of the bend before
// it (at least 11 columns or 5 rows from the target's frame).
//
// The first segment starts on the outline pixel of the first symbol nearest
// the side it leaves by (walking in from the frame's edge along the lane),
// the last one ends exactly on the first pixel of the second symbol's image
// that it meets, sloped and curved outlines included.
//
// The arrowhead, with its tip on that end pixel (x, y):
//   pointing down:  row y the tip alone; row y-1 x-1..x+1; row y-2 x-2..x+2;
//                   row y-3 x-3..x+3 (1, 3, 5 and 7 pixels wide, 4 rows).
//   pointing up:    the same mirrored, rows y to y+3.
//   pointing right: row y from x-10 to x; rows y-1 and y+1 from x-10 to
//                   x-3; rows y-2 and y+2 from x-10 to x-7 (a stepped
//                   triangle 11 columns long: 1 pixel tall for the tip
//                   column and the 2 behind it, 3 for the next 4, 5 for the
//                   last 4; screen pixels are about 2.4 times taller than
//                   wide, so it looks about as long as it is wide, like
//                   the down one).
//   pointing left:  the same mirrored, columns x to x+10.
// Every one of its pixels is set; the route's own segments cover the tip
// row (or column) too.

struct ChartPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

struct PlacedSymbol {
  SymbolKind kind = SymbolKind::PROC;
  CellPosition cell;
};

struct LineSegment {
  ChartPoint from;
  ChartPoint to;
  friend bool operator==(const LineSegment&, const LineSegment&) = default;
};

enum class Heading { Up, Down, Left, Right };

struct ConnectorRoute {
  std::vector<LineSegment> lines;      // the connector's segments, in order, joined end to start
  std::vector<LineSegment> arrowhead;  // lines that together fill the arrowhead
  friend bool operator==(const ConnectorRoute&, const ConnectorRoute&) = default;
};

// The route from one symbol to another among the chart's symbols (the two
// themselves may be among them; symbols in their cells are not obstacles).
// No route when both are in one cell or either is the eraser.
std::optional<ConnectorRoute> routeConnector(const PlacedSymbol& from, const PlacedSymbol& to,
                                             std::span<const PlacedSymbol> chartSymbols);

// The lines of the arrowhead above with its tip at `tip`.
std::vector<LineSegment> arrowheadLines(ChartPoint tip, Heading heading);

// The direction of the connector's last segment: where its arrowhead points.
Heading arrivalHeading(const ConnectorRoute& route);

// Draws every line of the route and its arrowhead in colour 1, setting
// pixels.
void drawConnector(GraphicsScreen& screen, const ConnectorRoute& route);

}  // namespace korvik
