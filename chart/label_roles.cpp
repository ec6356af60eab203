// Where each label belongs. Inside a symbol's outline it is the symbol's
// text; beside the middle of a connector it is that connection's, as the
// editor places such a label; else it belongs to the nearer of a line that
// joins symbols and a symbol's outline, when one lies near enough; else it
// stands on its own.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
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
// How near a connector's middle point a label beside it lies: the editor
// puts it in the clear cells nearest that point, pixels counted 2.4 times
// taller than wide.
constexpr int kMiddleReachAcross = 24;
constexpr int kMiddleReachUpDown = 10;
constexpr std::int64_t kWidthWeight = 5;
constexpr std::int64_t kHeightWeight = 12;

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

// How far the label's cells lie from a connector's middle point, weighted
// as the editor weighs them; none when beyond reach.
std::optional<std::int64_t> middleDistance(const LabelBox& box, PixelPoint middle) {
  const int dx = std::max({0, box.left - middle.x, middle.x - box.right});
  const int dy = std::max({0, box.top - middle.y, middle.y - box.bottom});
  if (dx > kMiddleReachAcross || dy > kMiddleReachUpDown) return std::nullopt;
  const std::int64_t cx = box.left + box.right - 2 * middle.x;
  const std::int64_t cy = box.top + box.bottom - 2 * middle.y;
  return kWidthWeight * kWidthWeight * cx * cx + kHeightWeight * kHeightWeight * cy * cy;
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
  std::unordered_map<int, int> cameFrom{{start, start}};
  std::vector<int> front{start};
  while (!front.empty() && !cameFrom.contains(end)) {
    std::vector<int> next;
    for (int at : front) {
      const int x = at % kScreenWidth;
      const int y = at / kScreenWidth;
      for (int ny = y - 1; ny <= y + 1; ++ny) {
        for (int nx = x - 1; nx <= x + 1; ++nx) {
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
  if (!cameFrom.contains(end)) return std::nullopt;
  std::vector<int> path{end};
  while (path.back() != start) path.push_back(cameFrom.at(path.back()));
  const int middle = path[path.size() / 2];
  return PixelPoint{middle % kScreenWidth, middle / kScreenWidth};
}

void placeLabels(Chart& chart, const std::vector<int>& owner,
                 const std::vector<std::vector<int>>& lineConnections,
                 const std::vector<std::optional<PixelPoint>>& connectionMiddles) {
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
    std::optional<std::int64_t> nearestMiddle;
    for (std::size_t c = 0; c < connectionMiddles.size(); ++c) {
      if (!connectionMiddles[c]) continue;
      const auto distance = middleDistance(box, *connectionMiddles[c]);
      if (distance && (!nearestMiddle || *distance < *nearestMiddle)) {
        nearestMiddle = distance;
        label.connection = static_cast<int>(c);
      }
    }
    if (label.connection) {
      label.placement = LabelRole::OnConnection;
      claim(*label.connection, 0, static_cast<double>(*nearestMiddle), static_cast<int>(l));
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
