#pragma once

#include <optional>
#include <vector>

#include "chart/connector_route.h"
#include "platform/raster/graphics_screen.h"

namespace korvik {

// Which symbol a placement cell shows: the kind whose image has every one of
// its pixels set at the cell's snap position (labels inside, connectors
// ending on the outline and the grid's lines between the cells take none of
// them away). Where two kinds would do, the one with more pixels. A symbol
// whose outline was cut (a label of TEXT over it, the eraser, a second
// symbol stamped over it) is none.
std::optional<SymbolKind> stampedSymbolIn(const GraphicsScreen& screen, CellPosition cell);

// Every cell's symbol, top row first, left to right.
std::vector<PlacedSymbol> stampedSymbols(const GraphicsScreen& screen);

}  // namespace korvik
