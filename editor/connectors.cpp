#include "editor/connectors.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "chart/label_placement.h"
#include "chart/stamped_symbols.h"
#include "editor/editor.h"
#include "editor/grid_overlay.h"
#include "editor/stamp_library.h"
#include "editor/text_labels.h"

namespace korvik {

namespace {

// How far from a connector's line a double click may land: the arrow stands
// on every eighth column and row, so a line lies at most four pixels from
// the nearest place.
constexpr int kReach = 4;

bool lineShown(const GraphicsScreen& screen, const LineSegment& line) {
  const int dx = line.to.x > line.from.x ? 1 : (line.to.x < line.from.x ? -1 : 0);
  const int dy = line.to.y > line.from.y ? 1 : (line.to.y < line.from.y ? -1 : 0);
  for (ChartPoint p = line.from;; p = {p.x + dx, p.y + dy}) {
    if (!screen.pixel(p.x, p.y)) return false;
    if (p == line.to) return true;
  }
}

// Whether the screen still shows every pixel of the connector.
bool connectorShown(const GraphicsScreen& screen, const ConnectorRoute& route) {
  return std::all_of(route.lines.begin(), route.lines.end(),
                     [&](const LineSegment& line) { return lineShown(screen, line); }) &&
         std::all_of(route.arrowhead.begin(), route.arrowhead.end(),
                     [&](const LineSegment& line) { return lineShown(screen, line); });
}

// How far the point lies from the segment, the larger of the two axes.
int distanceTo(const LineSegment& line, Point at) {
  const int nearestX =
      std::clamp(at.x, std::min(line.from.x, line.to.x), std::max(line.from.x, line.to.x));
  const int nearestY =
      std::clamp(at.y, std::min(line.from.y, line.to.y), std::max(line.from.y, line.to.y));
  return std::max(std::abs(at.x - nearestX), std::abs(at.y - nearestY));
}

// The shown connector nearest the point within reach; the newest of equals.
std::optional<ConnectorRoute> connectorNear(const Editor& editor, Point at) {
  const GraphicsScreen& screen = editor.door.screen();
  std::optional<ConnectorRoute> nearest;
  int best = kReach + 1;
  for (const ConnectorRoute& route : editor.state.connectors) {
    int distance = kReach + 1;
    for (const LineSegment& line : route.lines) distance = std::min(distance, distanceTo(line, at));
    if (distance <= kReach && distance <= best && connectorShown(screen, route)) {
      nearest = route;
      best = distance;
    }
  }
  return nearest;
}

std::optional<PlacedSymbol> symbolAt(const GraphicsScreen& screen, Point at) {
  const std::optional<CellPosition> cell = cellAt(at.x, at.y);
  if (!cell) return std::nullopt;
  const std::optional<SymbolKind> kind = stampedSymbolIn(screen, *cell);
  if (!kind) return std::nullopt;
  return PlacedSymbol{*kind, *cell};
}

void drawLabelRuns(Editor& editor, const LabelPlacement& placement, const std::string& label,
                   const PixelFilter& mayChange, CallSite site) {
  forEachLabelRun(placement, label, mayChange, [&](int x1, int x2, int y, Colour colour) {
    editor.door.drawLine(site, x1, y, x2, y, colour);
  });
}

}  // namespace

bool connectSymbols(Editor& editor, Point from, Point to) {
  const std::optional<CellPosition> fromCell = cellAt(from.x, from.y);
  const std::optional<CellPosition> toCell = cellAt(to.x, to.y);
  if (!fromCell || !toCell || *fromCell == *toCell) return false;
  // The arrow's exclusive-or image may lie over either symbol's outline.
  toggleCursorAtPointer(editor);
  const GraphicsScreen& screen = editor.door.screen();
  const std::optional<SymbolKind> fromKind = stampedSymbolIn(screen, *fromCell);
  const std::optional<SymbolKind> toKind = stampedSymbolIn(screen, *toCell);
  std::optional<ConnectorRoute> route;
  if (fromKind && toKind) {
    route = routeConnector({*fromKind, *fromCell}, {*toKind, *toCell}, stampedSymbols(screen));
  }
  if (route) {
    drawBesideGrid(editor, [&] {
      for (const LineSegment& line : route->lines) {
        editor.door.drawLine(CallSite::ConnectorLine, line.from.x, line.from.y, line.to.x,
                             line.to.y);
      }
      for (const LineSegment& line : route->arrowhead) {
        editor.door.drawLine(CallSite::ConnectorArrowhead, line.from.x, line.from.y, line.to.x,
                             line.to.y);
      }
    });
    // Those the screen no longer shows are gone for good.
    std::vector<ConnectorRoute>& kept = editor.state.connectors;
    std::erase_if(kept, [&](const ConnectorRoute& old) { return !connectorShown(screen, old); });
    kept.push_back(*route);
  }
  toggleCursorAtPointer(editor);
  return route.has_value();
}

bool labelAtPointer(Editor& editor, Point at) {
  // The label replaces pixels, which would spoil the arrow's exclusive-or
  // image: the arrow is off while it is asked and written.
  toggleCursorAtPointer(editor);
  const GraphicsScreen& screen = editor.door.screen();
  const std::optional<ConnectorRoute> connector = connectorNear(editor, at);
  const std::optional<PlacedSymbol> symbol = connector ? std::nullopt : symbolAt(screen, at);
  if (!connector && !symbol) {
    toggleCursorAtPointer(editor);
    return false;
  }
  const std::string label = readLabel(editor, [&](const std::string& typed) {
    return !symbol || symbolLabelPlacement(*symbol, static_cast<int>(typed.size())).has_value();
  });
  if (!label.empty()) {
    const int length = static_cast<int>(label.size());
    drawBesideGrid(editor, [&] {
      if (symbol) {
        drawLabelRuns(
            editor, *symbolLabelPlacement(*symbol, length), label,
            [&](int x, int y) { return insideSymbol(*symbol, x, y); }, CallSite::SymbolLabelRun);
      } else {
        const LabelPlacement placement =
            connectorLabelPlacement(*connector, length, screen, stampedSymbols(screen));
        drawLabelRuns(
            editor, placement, label, [](int, int) { return true; }, CallSite::ConnectorLabelRun);
      }
    });
  }
  toggleCursorAtPointer(editor);
  return true;
}

}  // namespace korvik
