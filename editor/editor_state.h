#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chart/connector_route.h"
#include "chart/symbol_kind.h"

namespace korvik {

// A pixel position on the 640 x 200 screen.
struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// What an Enter in the drawing area does: stamp the selected symbol, place a
// text label, or start and end connecting lines. TEXT and LINES exclude each
// other, so one value says which is on.
enum class DrawingMode { Symbols, Text, Lines };

// What the editor remembers from one key to the next. The start values are
// the ones the work screen opens with.
struct EditorState {
  // The arrow's tip; only the main loop moves it.
  Point cursor{64, 84};
  int cursorStep = 8;
  // Where the arrow was last stamped, to take it off there before a move.
  Point previousCursor;
  DrawingMode drawingMode = DrawingMode::Symbols;
  // Whether the grid overlay's lines are on the screen, and which of the
  // grid-line pixels (in the overlay's order) it lit itself.
  bool gridMode = false;
  std::vector<bool> gridOwnPixels;
  std::optional<SymbolKind> selectedSymbol;
  // The start of the connecting line being drawn, once one is chosen.
  std::optional<Point> lineStart;
  // The connectors drawn by the pointer, oldest first, for a double click to
  // find the one it labels. A connector counts only while the screen still
  // shows all its pixels: LOAD, CLEAR and the eraser need not tell.
  std::vector<ConnectorRoute> connectors;
  // The text of the last failure shown in the box.
  std::string errorMessage;

  friend bool operator==(const EditorState&, const EditorState&) = default;
};

}  // namespace korvik
