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

namespace korvik::reading {
namespace {

// A free line is at least this many pixels long, so that specks and
// scattered dots are not lines.
constexpr int kShortestFreeLine = 16;
// A line is thin when it has no more thick pixels than a few corners and an
// arrowhead at each symbol it reaches (a horizontal one has 26).
constexpr int kThickPerArrowhead = 26;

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
    const bool thin = thickPixels(component, owner, static_cast<int>(id)) <=
                      4 + kThickPerArrowhead * touchedCount;
    if (thin && touchedCount >= 2) {
      std::vector<std::optional<Wedge>> wedges;
      for (int s : component.touched) {
        wedges.push_back(arrowheadAt(component.pixels, owner, static_cast<int>(id),
                                     symbolFrame(chart.symbols[static_cast<std::size_t>(s)])));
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
  std::vector<std::vector<int>> lineConnections;
  // The line of each connection that is one of its own: a line that joins
  // more than two symbols has no one middle.
  std::vector<int> lineOf(chart.connections.size(), -1);
  for (std::size_t id = 0; id < components.size(); ++id) {
    const Component& component = components[id];
    lineConnections.push_back(component.connections);
    if (component.connections.size() == 1) {
      lineOf[static_cast<std::size_t>(component.connections.front())] = static_cast<int>(id);
    }
  }
  const auto middleOf = [&](int c) -> std::optional<PixelPoint> {
    const int id = lineOf[static_cast<std::size_t>(c)];
    if (id < 0) return std::nullopt;
    const ChartConnection& connection = chart.connections[static_cast<std::size_t>(c)];
    return lineMiddle(components[static_cast<std::size_t>(id)].pixels, owner, id,
                      symbolFrame(chart.symbols[static_cast<std::size_t>(connection.from)]),
                      symbolFrame(chart.symbols[static_cast<std::size_t>(connection.to)]));
  };
  placeLabels(chart, map, owner, lineConnections, middleOf);
}

}  // namespace korvik::reading
