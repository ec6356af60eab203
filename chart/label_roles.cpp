// Where each label belongs. Inside a symbol's outline it is the symbol's
// text; beside the middle of a connector it is that connection's, as the
// editor places such a label; else it belongs to the nearer of a line that
// joins symbols and a symbol's outline, when one lies near enough; else it
// stands on its own.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "chart/label_placement.h"
#include "chart/reading_steps.h"
#include "chart/symbol_shapes.h"

namespace korvik::reading {
namespace {

// How near a label must lie to a line or a symbol to belong to it.
constexpr int kLabelReach = 12;
// A label written over a symbol's outline (its cells cover outline pixels)
// is the symbol's own text when its middle lies this near the frame, or
// inside it: one written over the top or bottom edge has its middle just
// outside.
constexpr int kInsideMargin = 4;
// The editor looks for a connector's label's cells this far from its
// middle (and a cell's width more, where none is clear); a label is tried
// as the label of this many of the nearest connectors.
constexpr int kSearchReachAcross = 88;
constexpr int kSearchReachUpDown = 40;
constexpr std::size_t kMiddlesTried = 4;

struct LabelBox {
  int left, top, right, bottom;
};

// Whether the label is the symbol's own text: its middle inside the outline,
// or its cells written over the outline near the frame.
bool isSymbolText(const ChartSymbol& symbol, const LabelBox& box) {
  const PlacedSymbol placed{symbol.kind, symbol.cell};
  const int middleX = (box.left + box.right) / 2;
  const int middleY = (box.top + box.bottom) / 2;
  if (insideSymbol(placed, middleX, middleY)) return true;
  const Frame frame = symbolFrame(symbol);
  if (!within(frame, kInsideMargin, middleX, middleY)) return false;
  const StampImage& image = symbolImage(symbol.kind);
  for (int y = std::max(box.top, frame.top); y <= std::min(box.bottom, frame.bottom); ++y) {
    for (int x = std::max(box.left, frame.left); x <= std::min(box.right, frame.right); ++x) {
      if (image.pixel(x - frame.left, y - frame.top)) return true;
    }
  }
  return false;
}

// Whether the editor, placing a label of this length beside a connector
// with this middle point on the screen as it is (the label's own cells
// still clear), puts it where the label stands.
bool placedBeside(GraphicsScreen& screen, std::span<const PlacedSymbol> symbols,
                  const LabelBox& box, PixelPoint middle) {
  std::vector<bool> kept;
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      kept.push_back(screen.pixel(x, y));
      screen.setPixel(x, y, Colour::Background);
    }
  }
  const int length = (box.right - box.left + 1) / 8;
  const LabelPlacement placement =
      connectorLabelPlacement(ChartPoint{middle.x, middle.y}, length, screen, symbols);
  std::size_t i = 0;
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      screen.setPixel(x, y, kept[i++] ? Colour::Foreground : Colour::Background);
    }
  }
  return placement.topLeft == ChartPoint{box.left, box.top};
}

// The line's pixel within reach of the frame that lies deepest towards its
// middle.
int deepestPixel(std::span<const int> pixels, const Frame& frame) {
  const double cx = (frame.left + frame.right) / 2.0;
  const double cy = (frame.top + frame.bottom) / 2.0;
  int best = -1;
  double nearest = std::numeric_limits<double>::max();
  for (int at : pixels) {
    const int x = at % kScreenWidth;
    const int y = at / kScreenWidth;
    if (!within(frame, kTouchMargin, x, y)) continue;
    const double distance =
        std::hypot((x - cx) / (frame.right - frame.left), (y - cy) / (frame.bottom - frame.top));
    if (distance < nearest) {
      nearest = distance;
      best = at;
    }
  }
  return best;
}

// How far apart two rectangles are (0 when they touch or overlap).
double gap(int l1, int t1, int r1, int b1, int l2, int t2, int r2, int b2) {
  const int dx = std::max({0, l2 - r1, l1 - r2});
  const int dy = std::max({0, t2 - b1, t1 - b2});
  return std::hypot(dx, dy);
}

// How far a rectangle lies from a symbol's outline (a diamond's frame has
// empty corners, where a label beside its line may stand).
double distanceToOutline(const ChartSymbol& symbol, int left, int top, int right, int bottom) {
  const Frame frame = symbolFrame(symbol);
  const double far = std::numeric_limits<double>::max();
  if (gap(left, top, right, bottom, frame.left, frame.top, frame.right, frame.bottom) >
      kLabelReach) {
    return far;
  }
  const StampImage& image = symbolImage(symbol.kind);
  double nearest = far;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (!image.pixel(x, y)) continue;
      const int px = frame.left + x;
      const int py = frame.top + y;
      nearest = std::min(nearest, gap(left, top, right, bottom, px, py, px, py));
    }
  }
  return nearest;
}

}  // namespace

std::optional<PixelPoint> lineMiddle(std::span<const int> pixels, const std::vector<int>& owner,
                                     int id, const Frame& from, const Frame& to) {
  const int start = deepestPixel(pixels, from);
  const int end = deepestPixel(pixels, to);
  if (start < 0 || end < 0) return std::nullopt;
  // Steps along the line from its start, and the pixel each was reached
  // from, so that the way back from the end can be walked half way.
  // A connector's segments run along rows and columns, so the way along it
  // is looked for a step across or down at a time first, which makes its
  // length the route's; a sloped line is walked diagonally too.
  for (const bool diagonal : {false, true}) {
    std::unordered_map<int, int> cameFrom{{start, start}};
    std::vector<int> front{start};
    while (!front.empty() && !cameFrom.contains(end)) {
      std::vector<int> next;
      for (int at : front) {
        const int x = at % kScreenWidth;
        const int y = at / kScreenWidth;
        for (int ny = y - 1; ny <= y + 1; ++ny) {
          for (int nx = x - 1; nx <= x + 1; ++nx) {
            if (!diagonal && nx != x && ny != y) continue;
            if (!GraphicsScreen::onScreen(nx, ny)) continue;
            const int near = PixelMap::index(nx, ny);
            if (owner[static_cast<std::size_t>(near)] != id || cameFrom.contains(near)) continue;
            cameFrom.emplace(near, at);
            next.push_back(near);
          }
        }
      }
      front = std::move(next);
    }
    if (!cameFrom.contains(end)) continue;
    // Both ends lie one pixel short of the outlines the route runs between,
    // so half way along the pixels is half way along the route.
    std::vector<int> path{end};
    while (path.back() != start) path.push_back(cameFrom.at(path.back()));
    const int middle = path[(path.size() - 1) - (path.size() - 1) / 2];
    return PixelPoint{middle % kScreenWidth, middle / kScreenWidth};
  }
  return std::nullopt;
}

void placeLabels(Chart& chart, const PixelMap& map, const std::vector<int>& owner,
                 const std::vector<std::vector<int>>& lineConnections,
                 const std::function<std::optional<PixelPoint>(int)>& connectionMiddle) {
  // The screen as the editor would look at it to place a label, and the
  // connections' middles: worked out when a label outside every symbol
  // first asks.
  std::unique_ptr<GraphicsScreen> screen;
  std::vector<std::optional<PixelPoint>> connectionMiddles;
  const auto prepare = [&] {
    if (screen) return;
    screen = std::make_unique<GraphicsScreen>();
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (map.at(x, y)) screen->setPixel(x, y, Colour::Foreground);
      }
    }
    for (std::size_t c = 0; c < chart.connections.size(); ++c) {
      connectionMiddles.push_back(connectionMiddle(static_cast<int>(c)));
    }
  };
  std::vector<PlacedSymbol> symbols;
  for (const ChartSymbol& symbol : chart.symbols) symbols.push_back({symbol.kind, symbol.cell});
  // A label beside a connector's middle comes before one only near its line.
  std::vector<std::pair<int, double>> connectionLabelDistance(
      chart.connections.size(), {2, std::numeric_limits<double>::max()});
  auto claim = [&](int connection, int rank, double distance, int l) {
    auto& best = connectionLabelDistance[static_cast<std::size_t>(connection)];
    if (std::pair{rank, distance} < best) {
      best = {rank, distance};
      chart.connections[static_cast<std::size_t>(connection)].label = l;
    }
  };
  for (std::size_t l = 0; l < chart.labels.size(); ++l) {
    ChartLabel& label = chart.labels[l];
    const int left = (label.column - 1) * 8;
    const int top = (label.row - 1) * 8;
    const int right = left + static_cast<int>(label.text.size()) * 8 - 1;
    const int bottom = top + 7;
    const LabelBox box{left, top, right, bottom};
    double nearestSymbol = std::numeric_limits<double>::max();
    int symbol = -1;
    for (std::size_t s = 0; s < chart.symbols.size(); ++s) {
      if (isSymbolText(chart.symbols[s], box)) {
        label.placement = LabelRole::InsideSymbol;
        label.symbol = static_cast<int>(s);
        chart.symbols[s].labels.push_back(static_cast<int>(l));
        break;
      }
      const double d = distanceToOutline(chart.symbols[s], left, top, right, bottom);
      if (d < nearestSymbol) {
        nearestSymbol = d;
        symbol = static_cast<int>(s);
      }
    }
    if (label.symbol) continue;
    // Where the editor puts a connector's label: the nearer middle wins.
    prepare();
    // Only middles the editor's search reaches from, nearest first, and a
    // few of them at most, so that a picture full of lines and labels is
    // still read in bounded time.
    std::vector<std::pair<double, int>> reached;
    for (std::size_t c = 0; c < connectionMiddles.size(); ++c) {
      const std::optional<PixelPoint>& middle = connectionMiddles[c];
      if (!middle) continue;
      const int dx = std::max({0, left - middle->x, middle->x - right});
      const int dy = std::max({0, top - middle->y, middle->y - bottom});
      if (dx > kSearchReachAcross || dy > kSearchReachUpDown) continue;
      reached.emplace_back(
          gap(left, top, right, bottom, middle->x, middle->y, middle->x, middle->y),
          static_cast<int>(c));
    }
    std::sort(reached.begin(), reached.end());
    if (reached.size() > kMiddlesTried) reached.resize(kMiddlesTried);
    std::optional<double> nearestMiddle;
    for (const auto& [distance, c] : reached) {
      if (placedBeside(*screen, symbols, box, *connectionMiddles[static_cast<std::size_t>(c)])) {
        nearestMiddle = distance;
        label.connection = c;
        break;
      }
    }
    if (label.connection) {
      label.placement = LabelRole::OnConnection;
      claim(*label.connection, 0, *nearestMiddle, static_cast<int>(l));
      continue;
    }
    double nearestLine = std::numeric_limits<double>::max();
    int line = -1;
    for (int y = std::max(0, top - kLabelReach);
         y <= std::min(kScreenHeight - 1, bottom + kLabelReach); ++y) {
      for (int x = std::max(0, left - kLabelReach);
           x <= std::min(kScreenWidth - 1, right + kLabelReach); ++x) {
        const int id = owner[static_cast<std::size_t>(PixelMap::index(x, y))];
        if (id < 0 || lineConnections[static_cast<std::size_t>(id)].empty()) continue;
        const double d = gap(left, top, right, bottom, x, y, x, y);
        if (d < nearestLine) {
          nearestLine = d;
          line = id;
        }
      }
    }
    if (line >= 0 && nearestLine <= kLabelReach && nearestLine <= nearestSymbol) {
      label.placement = LabelRole::OnConnection;
      const std::vector<int>& joined = lineConnections[static_cast<std::size_t>(line)];
      label.connection = joined.front();
      for (int c : joined) claim(c, 1, nearestLine, static_cast<int>(l));
    } else if (symbol >= 0 && nearestSymbol <= kLabelReach) {
      label.placement = LabelRole::BesideSymbol;
      label.symbol = symbol;
    }
  }
}

}  // namespace korvik::reading
