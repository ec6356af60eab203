// What the labels and symbols leave lit is traced as lines. Lines are one
// pixel wide and 8-connected as the line rule draws them; where one crosses
// a symbol's outline or a grid overlay line, the crossing pixel was taken by
// the symbol or the grid, so a taken pixel with line pixels on two opposite
// sides is given back to the line first.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "chart/reading_steps.h"
#include "chart/symbol_shapes.h"

namespace korvik::reading {
namespace {

// How near a line must come to a symbol's frame to join it, and how near a
// label must lie to a line or a symbol to belong to it.
constexpr int kTouchMargin = 2;
constexpr int kLabelReach = 12;
// A label whose middle lies this near a symbol's frame, or inside it, is the
// symbol's own text: one written over the top or bottom edge has its middle
// just outside.
constexpr int kInsideMargin = 4;
// A free line is at least this many pixels long, so that specks and
// scattered dots are not lines.
constexpr int kShortestFreeLine = 16;
// An arrowhead's filled wedge: how far from the tip it may start and how long
// it may be, and how far out a slice across it is looked at.
// A horizontal arrowhead may run one pixel tall for its first five columns.
constexpr int kWedgeStartLimit = 6;
constexpr int kLongestWedge = 12;
constexpr int kSliceHalfWidth = 6;
constexpr int kSlicesLookedAt = 16;

struct Component {
  std::vector<int> pixels;
  int left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
  std::vector<int> touched;  // symbol indices
  std::vector<int> connections;
};

bool remaining(const PixelMap& map, int x, int y) {
  return map.at(x, y) && x > kStripRight && !map.isExplained(x, y);
}

// Taken pixels between two remaining ones on opposite sides go back to the
// lines. Decided on the state before any is given back.
void giveBackCrossings(PixelMap& map) {
  std::vector<int> crossings;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = kStripRight + 1; x < kScreenWidth; ++x) {
      if (!map.at(x, y) || !map.isExplained(x, y)) continue;
      auto both = [&](int dx, int dy) {
        return remaining(map, x + dx, y + dy) && remaining(map, x - dx, y - dy);
      };
      if (both(1, 0) || both(0, 1) || both(1, 1) || both(1, -1)) {
        crossings.push_back(PixelMap::index(x, y));
      }
    }
  }
  for (int i : crossings) map.explained[static_cast<std::size_t>(i)] = 0;
}

std::vector<Component> connectedLines(const PixelMap& map, std::vector<int>& owner) {
  std::vector<Component> components;
  std::vector<int> stack;
  for (int start = 0; start < kScreenWidth * kScreenHeight; ++start) {
    const int sx = start % kScreenWidth;
    const int sy = start / kScreenWidth;
    if (owner[static_cast<std::size_t>(start)] >= 0 || !remaining(map, sx, sy)) continue;
    const int id = static_cast<int>(components.size());
    Component& component = components.emplace_back();
    owner[static_cast<std::size_t>(start)] = id;
    stack.push_back(start);
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      const int x = at % kScreenWidth;
      const int y = at / kScreenWidth;
      component.pixels.push_back(at);
      component.left = std::min(component.left, x);
      component.right = std::max(component.right, x);
      component.top = std::min(component.top, y);
      component.bottom = std::max(component.bottom, y);
      for (int ny = y - 1; ny <= y + 1; ++ny) {
        for (int nx = x - 1; nx <= x + 1; ++nx) {
          if (!remaining(map, nx, ny)) continue;
          const int next = PixelMap::index(nx, ny);
          if (owner[static_cast<std::size_t>(next)] >= 0) continue;
          owner[static_cast<std::size_t>(next)] = id;
          stack.push_back(next);
        }
      }
    }
  }
  return components;
}

bool within(const Frame& frame, int margin, int x, int y) {
  return frame.left - margin <= x && x <= frame.right + margin && frame.top - margin <= y &&
         y <= frame.bottom + margin;
}

// Pixels with five or more lit neighbours: a line has none but at its
// corners and arrowheads.
int thickPixels(const Component& component, const std::vector<int>& owner, int id) {
  int thick = 0;
  for (int at : component.pixels) {
    const int x = at % kScreenWidth;
    const int y = at / kScreenWidth;
    int neighbours = 0;
    for (int ny = y - 1; ny <= y + 1; ++ny) {
      for (int nx = x - 1; nx <= x + 1; ++nx) {
        if ((nx != x || ny != y) && GraphicsScreen::onScreen(nx, ny) &&
            owner[static_cast<std::size_t>(PixelMap::index(nx, ny))] == id) {
          ++neighbours;
        }
      }
    }
    if (neighbours >= 5) ++thick;
  }
  return thick;
}

// A filled wedge found at a line's end: how many slices from the tip it
// starts, and the pixels it spans on the screen.
struct Wedge {
  int start = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
};

bool sameWedge(const Wedge& a, const Wedge& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

class ArrowheadFinder {
 public:
  ArrowheadFinder(const Component& component, const std::vector<int>& owner, int id)
      : component_(component), owner_(owner), id_(id) {}

  // The filled wedge the component ends in on the symbol's frame, if any.
  std::optional<Wedge> arrowheadAt(const Frame& frame) const {
    const int tip = tipNear(frame);
    if (tip < 0) return std::nullopt;
    const int tx = tip % kScreenWidth;
    const int ty = tip / kScreenWidth;
    // The line comes from the side where most of the nearby pixels lie.
    long sumX = 0;
    long sumY = 0;
    for (int at : component_.pixels) {
      const int dx = at % kScreenWidth - tx;
      const int dy = at / kScreenWidth - ty;
      if (std::abs(dx) <= kSlicesLookedAt && std::abs(dy) <= kSlicesLookedAt) {
        sumX += dx;
        sumY += dy;
      }
    }
    const bool across = std::labs(sumX) >= std::labs(sumY);
    const int step = (across ? sumX : sumY) >= 0 ? 1 : -1;
    std::vector<Slice> slices;
    for (int k = 0; k < kSlicesLookedAt; ++k) {
      slices.push_back(across ? slice(tx + step * k, ty, false) : slice(tx, ty + step * k, true));
    }
    const std::optional<std::pair<int, int>> wedge = wedgeSlices(slices);
    if (!wedge) return std::nullopt;
    // The wedge's rectangle: along the line from its first to its last
    // slice, across it as wide as the half-width looked at.
    const int a = step * wedge->first;
    const int b = step * wedge->second;
    Wedge found{wedge->first, 0, 0, 0, 0};
    if (across) {
      found = {wedge->first, tx + std::min(a, b), ty - kSliceHalfWidth, tx + std::max(a, b),
               ty + kSliceHalfWidth};
    } else {
      found = {wedge->first, tx - kSliceHalfWidth, ty + std::min(a, b), tx + kSliceHalfWidth,
               ty + std::max(a, b)};
    }
    return found;
  }

 private:
  struct Slice {
    int count = 0;
    int low = 0;
    int high = 0;
    bool filled() const { return count == high - low + 1; }
    double centre() const { return (low + high) / 2.0; }
  };

  bool owned(int x, int y) const {
    return GraphicsScreen::onScreen(x, y) &&
           owner_[static_cast<std::size_t>(PixelMap::index(x, y))] == id_;
  }

  // The line's pixel within reach of the frame that lies deepest towards
  // its middle (the frame counted as a square).
  int tipNear(const Frame& frame) const {
    const double cx = (frame.left + frame.right) / 2.0;
    const double cy = (frame.top + frame.bottom) / 2.0;
    const double sx = (frame.right - frame.left) / 2.0;
    const double sy = (frame.bottom - frame.top) / 2.0;
    int best = -1;
    double nearest = std::numeric_limits<double>::max();
    for (int at : component_.pixels) {
      const int x = at % kScreenWidth;
      const int y = at / kScreenWidth;
      if (!within(frame, kTouchMargin, x, y)) continue;
      const double distance = std::hypot((x - cx) / sx, (y - cy) / sy);
      if (distance < nearest) {
        nearest = distance;
        best = at;
      }
    }
    return best;
  }

  // The line's pixels across the way it comes, through (x, y).
  Slice slice(int x, int y, bool horizontal) const {
    Slice s;
    for (int d = -kSliceHalfWidth; d <= kSliceHalfWidth; ++d) {
      const int px = horizontal ? x + d : x;
      const int py = horizontal ? y : y + d;
      if (!owned(px, py)) continue;
      if (s.count == 0) s.low = d;
      s.high = d;
      ++s.count;
    }
    return s;
  }

  // Slices from the tip outwards: a few thin ones at most, then two to
  // twelve filled ones, at least one three wide, all centred on the line,
  // then the line itself for two slices.
  // The first and last slice of the wedge, if the slices show one.
  static std::optional<std::pair<int, int>> wedgeSlices(const std::vector<Slice>& slices) {
    std::size_t k = 0;
    while (k < slices.size() && slices[k].count < 2) ++k;
    if (k > kWedgeStartLimit) return std::nullopt;
    const std::size_t start = k;
    int widest = 0;
    while (k < slices.size() && slices[k].count >= 2) {
      if (!slices[k].filled()) return std::nullopt;
      widest = std::max(widest, slices[k].count);
      ++k;
    }
    const std::size_t length = k - start;
    if (length < 2 || length > kLongestWedge || widest < 3 || k + 2 > slices.size()) {
      return std::nullopt;
    }
    if (slices[k].count != 1 || slices[k + 1].count != 1) return std::nullopt;
    const double axis = slices[k].centre();
    for (std::size_t i = start; i < k; ++i) {
      if (std::abs(slices[i].centre() - axis) > 1.5) return std::nullopt;
    }
    return std::pair<int, int>(static_cast<int>(start), static_cast<int>(k) - 1);
  }

  const Component& component_;
  const std::vector<int>& owner_;
  int id_;
};

double distanceToSegment(double px, double py, PixelPoint a, PixelPoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  double t = lengthSquared == 0 ? 0 : ((px - a.x) * dx + (py - a.y) * dy) / lengthSquared;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// The line's two ends when it is straight, else nothing.
std::optional<FreeLine> straightLine(const Component& component, int allowedOff) {
  const bool wide = component.right - component.left >= component.bottom - component.top;
  int first = component.pixels.front();
  int last = first;
  auto along = [&](int at) { return wide ? at % kScreenWidth : at / kScreenWidth; };
  for (int at : component.pixels) {
    if (along(at) < along(first) || (along(at) == along(first) && at < first)) first = at;
    if (along(at) > along(last) || (along(at) == along(last) && at > last)) last = at;
  }
  const FreeLine line{{first % kScreenWidth, first / kScreenWidth},
                      {last % kScreenWidth, last / kScreenWidth}};
  // The line rule lights one pixel a step along the longer axis; an
  // arrowhead adds its wedge.
  const int steps = std::max(std::abs(line.to.x - line.from.x), std::abs(line.to.y - line.from.y));
  const auto count = static_cast<int>(component.pixels.size());
  if (steps + 1 < kShortestFreeLine || count < steps + 1 || count > steps + 1 + allowedOff) {
    return std::nullopt;
  }
  int off = 0;
  for (int at : component.pixels) {
    if (distanceToSegment(at % kScreenWidth, at / kScreenWidth, line.from, line.to) > 1.0) ++off;
  }
  if (off > allowedOff) return std::nullopt;
  return line;
}

void addConnections(Chart& chart, Component& component, const std::vector<bool>& arrowAt) {
  std::vector<int> sources;
  std::vector<int> targets;
  for (std::size_t i = 0; i < component.touched.size(); ++i) {
    (arrowAt[i] ? targets : sources).push_back(component.touched[i]);
  }
  auto add = [&](int from, int to, ArrowDirection direction) {
    component.connections.push_back(static_cast<int>(chart.connections.size()));
    chart.connections.push_back({from, to, direction, std::nullopt});
  };
  if (!sources.empty() && !targets.empty()) {
    for (int from : sources) {
      for (int to : targets) add(from, to, ArrowDirection::Forward);
    }
    return;
  }
  // Arrowheads at every end, or at none: each pair once, in the chart's order.
  const ArrowDirection direction =
      targets.empty() ? ArrowDirection::None : ArrowDirection::BothWays;
  const std::vector<int>& all = component.touched;
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (std::size_t j = i + 1; j < all.size(); ++j) add(all[i], all[j], direction);
  }
}

void classify(Chart& chart, std::vector<Component>& components, const std::vector<int>& owner) {
  for (std::size_t id = 0; id < components.size(); ++id) {
    Component& component = components[id];
    for (std::size_t s = 0; s < chart.symbols.size(); ++s) {
      const Frame frame = symbolFrame(chart.symbols[s]);
      const bool touches =
          std::any_of(component.pixels.begin(), component.pixels.end(), [&](int at) {
            return within(frame, kTouchMargin, at % kScreenWidth, at / kScreenWidth);
          });
      if (touches) component.touched.push_back(static_cast<int>(s));
    }
    const auto touchedCount = static_cast<int>(component.touched.size());
    const bool thin = thickPixels(component, owner, static_cast<int>(id)) <= 4 + 16 * touchedCount;
    if (thin && touchedCount >= 2) {
      const ArrowheadFinder finder(component, owner, static_cast<int>(id));
      std::vector<std::optional<Wedge>> wedges;
      for (int s : component.touched) {
        wedges.push_back(
            finder.arrowheadAt(symbolFrame(chart.symbols[static_cast<std::size_t>(s)])));
      }
      // On a short line one wedge may be seen from both ends: it is the
      // arrowhead of the end it lies nearer.
      for (std::size_t i = 0; i < wedges.size(); ++i) {
        for (std::size_t j = 0; j < wedges.size(); ++j) {
          if (i != j && wedges[i] && wedges[j] && sameWedge(*wedges[i], *wedges[j]) &&
              wedges[j]->start < wedges[i]->start) {
            wedges[i].reset();
            break;
          }
        }
      }
      std::vector<bool> arrowAt;
      for (const std::optional<Wedge>& wedge : wedges) arrowAt.push_back(wedge.has_value());
      addConnections(chart, component, arrowAt);
      continue;
    }
    if (thin) {
      if (auto line = straightLine(component, touchedCount == 0 ? 0 : 16)) {
        chart.freeLines.push_back(*line);
        continue;
      }
    }
    chart.others.push_back({OtherArea::Drawing, component.left, component.top, component.right,
                            component.bottom, static_cast<int>(component.pixels.size())});
  }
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

void placeLabels(Chart& chart, const std::vector<Component>& components,
                 const std::vector<int>& owner) {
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
        if (id < 0 || components[static_cast<std::size_t>(id)].connections.empty()) continue;
        const double d = gap(left, top, right, bottom, x, y, x, y);
        if (d < nearestLine) {
          nearestLine = d;
          line = id;
        }
      }
    }
    if (line >= 0 && nearestLine <= kLabelReach && nearestLine <= nearestSymbol) {
      label.placement = LabelRole::OnConnection;
      const std::vector<int>& joined = components[static_cast<std::size_t>(line)].connections;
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

OtherMark stripMark(PixelMap& map, const LabelCells& cells) {
  OtherMark strip{OtherArea::SideStrip, kScreenWidth, kScreenHeight, -1, -1, 0};
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x <= kStripRight; ++x) {
      if (!map.at(x, y) || inLabelCell(cells, x, y)) continue;
      strip.left = std::min(strip.left, x);
      strip.right = std::max(strip.right, x);
      strip.top = std::min(strip.top, y);
      strip.bottom = std::max(strip.bottom, y);
      ++strip.pixels;
      map.explain(x, y);
    }
  }
  return strip;
}

}  // namespace

void traceLines(PixelMap& map, bool grid, const LabelCells& cells, Chart& chart) {
  const OtherMark strip = stripMark(map, cells);
  if (strip.pixels > 0) chart.others.push_back(strip);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (map.at(x, y) && (inLabelCell(cells, x, y) || (grid && onGridLine(x, y)))) {
        map.explain(x, y);
      }
    }
  }
  giveBackCrossings(map);
  std::vector<int> owner(static_cast<std::size_t>(kScreenWidth * kScreenHeight), -1);
  std::vector<Component> components = connectedLines(map, owner);
  classify(chart, components, owner);
  placeLabels(chart, components, owner);
}

}  // namespace korvik::reading
