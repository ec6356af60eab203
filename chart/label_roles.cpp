// Where each label belongs. Inside a symbol it is the symbol's text; outside,
// it belongs to the nearer of a line that joins symbols and a symbol's
// outline, when one lies near enough; else it stands on its own.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "chart/reading_steps.h"
#include "chart/symbol_shapes.h"

namespace korvik::reading {
namespace {

// How near a label must lie to a line or a symbol to belong to it.
constexpr int kLabelReach = 12;
// A label whose middle lies this near a symbol's frame, or inside it, is the
// symbol's own text: one written over the top or bottom edge has its middle
// just outside.
constexpr int kInsideMargin = 4;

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

void placeLabels(Chart& chart, const std::vector<int>& owner,
                 const std::vector<std::vector<int>>& lineConnections) {
  std::vector<double> connectionLabelDistance(chart.connections.size(),
                                              std::numeric_limits<double>::max());
  for (std::size_t l = 0; l < chart.labels.size(); ++l) {
    ChartLabel& label = chart.labels[l];
    const int left = (label.column - 1) * 8;
    const int top = (label.row - 1) * 8;
    const int right = left + static_cast<int>(label.text.size()) * 8 - 1;
    const int bottom = top + 7;
    const int middleX = (left + right) / 2;
    const int middleY = (top + bottom) / 2;
    double nearestSymbol = std::numeric_limits<double>::max();
    int symbol = -1;
    for (std::size_t s = 0; s < chart.symbols.size(); ++s) {
      const Frame frame = symbolFrame(chart.symbols[s]);
      if (within(frame, kInsideMargin, middleX, middleY)) {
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
      for (int c : joined) {
        if (nearestLine < connectionLabelDistance[static_cast<std::size_t>(c)]) {
          connectionLabelDistance[static_cast<std::size_t>(c)] = nearestLine;
          chart.connections[static_cast<std::size_t>(c)].label = static_cast<int>(l);
        }
      }
    } else if (symbol >= 0 && nearestSymbol <= kLabelReach) {
      label.placement = LabelRole::BesideSymbol;
      label.symbol = symbol;
    }
  }
}

}  // namespace korvik::reading
