#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "chart/connector_route.h"
#include "platform/raster/graphics_screen.h"

namespace korvik {

// Labels of a chart are written in the screen's 8 x 8 character cells (the
// code page 437 glyphs, as text output prints them), so a label always
// starts at a multiple of 8 in x and y.
//
// In a symbol: on the text row whose eight pixel rows lie around the
// symbol's middle (its frame's row 16 is the row's fifth), centred on the
// symbol's middle column as nearly as whole cells allow (half a cell off,
// the left one). The label fits when all its cells lie inside the outline
// on the symbol's middle pixel row and the two rows above and below it
// (where the glyphs' bodies are); then it is written clipped to the inside
// of every one of its rows, so the outline is never touched (a diamond's
// slopes may cut a corner off the first and last character). The inside of
// a row is the run of the image's clear pixels around the middle column.
//
// Beside a connector: the cells nearest the connector's middle point (half
// its length from its start), pixels counted about 2.4 times taller than
// wide, among those within 80 columns and 32 rows that cover no lit pixel
// of the screen and no symbol's inside; ties go to the higher, then the
// righter. With none clear it goes to the cells just right of the middle.

struct LabelPlacement {
  ChartPoint topLeft;  // of the first character's cell
  int length = 0;      // characters
  friend bool operator==(const LabelPlacement&, const LabelPlacement&) = default;
};

// Where a label of `length` characters goes inside the symbol; none when it
// is too long for it (or empty).
std::optional<LabelPlacement> symbolLabelPlacement(const PlacedSymbol& symbol, int length);

// Whether the symbol's label may change the screen pixel: strictly inside
// the outline on its row.
bool insideSymbol(const PlacedSymbol& symbol, int x, int y);

// The screen columns [first, last] strictly inside the outline on screen
// row y, where insideSymbol holds; none where the row has no inside.
struct InsideSpan {
  int first = 0;
  int last = 0;
};
std::optional<InsideSpan> insideSpan(const PlacedSymbol& symbol, int y);

// Where a label goes beside the connector on the screen it is drawn on
// (the connector, the symbols and everything else already there).
LabelPlacement connectorLabelPlacement(const ConnectorRoute& route, int length,
                                       const GraphicsScreen& screen,
                                       std::span<const PlacedSymbol> symbols);
// The same about the connector's middle point.
LabelPlacement connectorLabelPlacement(ChartPoint middle, int length, const GraphicsScreen& screen,
                                       std::span<const PlacedSymbol> symbols);

// A label's pixels as runs within a row, left to right, top row first: the
// glyphs' lit pixels in colour 1, the rest of their cells in colour 0, only
// where `mayChange` allows.
using LabelRunSink = std::function<void(int x1, int x2, int y, Colour colour)>;
using PixelFilter = std::function<bool(int x, int y)>;
void forEachLabelRun(const LabelPlacement& placement, std::string_view text,
                     const PixelFilter& mayChange, const LabelRunSink& paint);

// Writes the label into the symbol, clipped to its inside. False, and
// nothing drawn, when it does not fit.
bool drawSymbolLabel(GraphicsScreen& screen, const PlacedSymbol& symbol, std::string_view text);

// Writes the label's whole cells at the placement.
void drawLabel(GraphicsScreen& screen, const LabelPlacement& placement, std::string_view text);

}  // namespace korvik
