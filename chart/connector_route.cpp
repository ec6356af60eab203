/*
 * Finds and draws the right-angled connector between two placed symbols. Routing is a
 * cheapest-path search over a fixed lattice of lane points, the cell middles and the gap lanes
 * between cells. A search state is a lattice node together with the heading it was entered by, so
 * that bends can be charged. Search holds both end symbols and all the others, and decides which
 * straight runs are allowed. cheapestCorners gives the corner points and mergeStraightRuns joins
 * runs that go the same way. routeConnector then moves both ends from the cell middles onto the
 * symbols' outlines and adds an arrowhead at the target.
 */
#include "chart/connector_route.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "chart/symbol_shapes.h"
#include "platform/raster/drawing.h"

namespace korvik {

namespace {

// Cell middles and the gap lanes, left to right and top to bottom.
constexpr std::array<int, 14> kLaneXs = {84,  144, 195, 203, 256, 307, 315,
                                         368, 419, 427, 480, 531, 539, 591};
constexpr std::array<int, 15> kLaneYs = {1,   20,  38,  41,  60,  78,  81, 100,
                                         118, 121, 140, 158, 161, 180, 198};
constexpr int kLaneColumns = static_cast<int>(kLaneXs.size());
// A lattice node is numbered row * kLaneColumns + column, so the 14 x 15 lanes give 210 nodes.
constexpr int kNodes = kLaneColumns * static_cast<int>(kLaneYs.size());

// How far the last bend keeps from the target's frame: a vertical
// arrowhead's length and one pixel of plain line; a horizontal arrowhead's
// length, so that its widest part may end right beside the bend (the gap
// lane 11 columns right of a frame) and still stand clear of it.
constexpr int kClearColumns = 11;
// The vertical arrowhead from arrowheadLines covers 4 rows (tip to tip - 3), plus one plain row
// gives 5. The horizontal one covers tip - 10 to tip, which is 11 columns.
constexpr int kClearRows = 5;

// Bends count before length; length before the side a route leaves by.
constexpr std::int64_t kBendCost = 1'000'000;

// Inclusive pixel bounds of a symbol's image at its snap position.
struct Frame {
  int left, top, right, bottom;
};

Frame frameOf(CellPosition cell) {
  const int x = cellSnapX(cell);
  const int y = cellSnapY(cell);
  return {x, y, x + kSymbolWidth - 1, y + kSymbolHeight - 1};
}

// The start and goal of a route; nodeAt must find this point among the lattice nodes for the goal
// to be recognised.
ChartPoint middleOf(CellPosition cell) {
  return {cellSnapX(cell) + kSymbolWidth / 2, cellSnapY(cell) + kSymbolHeight / 2};
}

// node % kLaneColumns picks x and node / kLaneColumns picks y, so node 15 is (144, 20).
ChartPoint nodePoint(int node) {
  return {kLaneXs[static_cast<std::size_t>(node % kLaneColumns)],
          kLaneYs[static_cast<std::size_t>(node / kLaneColumns)]};
}

// A linear search over all 210 nodes; it returns -1 for a point off the lattice.
int nodeAt(ChartPoint point) {
  for (int node = 0; node < kNodes; ++node) {
    if (nodePoint(node) == point) return node;
  }
  return -1;
}

// The two points must share x or y. Equal x means vertical, so two equal points give Up.
Heading headingOf(ChartPoint from, ChartPoint to) {
  if (from.x == to.x) return to.y > from.y ? Heading::Down : Heading::Up;
  return to.x > from.x ? Heading::Right : Heading::Left;
}

bool isHorizontal(Heading heading) {
  return heading == Heading::Left || heading == Heading::Right;
}

ChartPoint step(ChartPoint point, Heading heading) {
  switch (heading) {
    case Heading::Up:
      return {point.x, point.y - 1};
    case Heading::Down:
      return {point.x, point.y + 1};
    case Heading::Left:
      return {point.x - 1, point.y};
    case Heading::Right:
      return {point.x + 1, point.y};
  }
  return point;
}

Heading reverse(Heading heading) {
  switch (heading) {
    case Heading::Up:
      return Heading::Down;
    case Heading::Down:
      return Heading::Up;
    case Heading::Left:
      return Heading::Right;
    case Heading::Right:
      return Heading::Left;
  }
  return heading;
}

// Runs are axis-aligned, so the bounding box is the run itself. It counts as crossing when it
// touches the inclusive frame at any pixel.
bool crosses(ChartPoint a, ChartPoint b, const Frame& frame) {
  const int left = std::min(a.x, b.x);
  const int right = std::max(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int bottom = std::max(a.y, b.y);
  return left <= frame.right && right >= frame.left && top <= frame.bottom && bottom >= frame.top;
}

// How far a point lies outside the frame on the side a segment heading this
// way enters by.
int clearance(ChartPoint point, const Frame& frame, Heading heading) {
  switch (heading) {
    case Heading::Down:
      return frame.top - point.y;
    case Heading::Up:
      return point.y - frame.bottom;
    case Heading::Right:
      return frame.left - point.x;
    case Heading::Left:
      return point.x - frame.right;
  }
  return 0;
}

// False outside the frame; inside it, the image pixel at the offset from the frame's top left.
bool isSet(const PlacedSymbol& symbol, ChartPoint point) {
  const Frame frame = frameOf(symbol.cell);
  if (point.x < frame.left || point.x > frame.right || point.y < frame.top ||
      point.y > frame.bottom) {
    return false;
  }
  return symbolImage(symbol.kind).pixel(point.x - frame.left, point.y - frame.top);
}

// The first pixel of the symbol's image met walking in from just outside
// its frame towards its middle; the frame's edge if there is none.
ChartPoint outlineFrom(const PlacedSymbol& symbol, ChartPoint lanePoint, Heading inwards) {
  // routeConnector passes the route's end, which is the cell middle, so the walk runs along the
  // middle's row or column. It starts on the frame edge the route comes through and stops at the
  // middle at the latest.
  const Frame frame = frameOf(symbol.cell);
  ChartPoint point = lanePoint;
  switch (inwards) {
    case Heading::Down:
      point.y = frame.top;
      break;
    case Heading::Up:
      point.y = frame.bottom;
      break;
    case Heading::Right:
      point.x = frame.left;
      break;
    case Heading::Left:
      point.x = frame.right;
      break;
  }
  const ChartPoint edge = point;
  const ChartPoint middle = middleOf(symbol.cell);
  while (point != middle) {
    if (isSet(symbol, point)) return point;
    point = step(point, inwards);
  }
  return edge;
}

// Holds references to the two symbols and a span of all of them, so these must outlive the Search.
// The frames and end points are worked out once, when it is built.
struct Search {
  const PlacedSymbol& from;
  const PlacedSymbol& to;
  std::span<const PlacedSymbol> chartSymbols;
  Frame fromFrame = frameOf(from.cell);
  Frame toFrame = frameOf(to.cell);
  ChartPoint start = middleOf(from.cell);
  ChartPoint goal = middleOf(to.cell);
  // A symbol above in the same column is reached by a loop round the side.
  bool loopBack = from.cell.column == to.cell.column && to.cell.row < from.cell.row;

  // These rules keep a route leaving its start once and reaching its goal once. No run may go back
  // into the start or out of the goal. Only the first run may touch the source frame, and only the
  // last may touch the target frame. Any other non-CLEAR symbol's frame may not be touched at all.
  bool edgeAllowed(ChartPoint a, ChartPoint b) const {
    const Heading heading = headingOf(a, b);
    const bool first = a == start;
    const bool last = b == goal;
    if (b == start || a == goal) return false;
    if (crosses(a, b, fromFrame) && !first) return false;
    if (crosses(a, b, toFrame) && !last) return false;
    // For a target straight above, neither the first nor the last run may go Up, which forces the
    // route round a side.
    if (loopBack && heading == Heading::Up && (first || last)) return false;
    // A last run that is not also the first must start far enough out for the arrowhead to lie on
    // a straight stretch; a single direct run is exempt.
    if (last && !first) {
      const int needed = isHorizontal(heading) ? kClearColumns : kClearRows;
      if (clearance(a, toFrame, heading) < needed) return false;
    }
    for (const PlacedSymbol& symbol : chartSymbols) {
      // CLEAR symbols take up no frame here.
      if (symbol.kind == SymbolKind::CLEAR) continue;
      if (symbol.cell == from.cell || symbol.cell == to.cell) continue;
      if (crosses(a, b, frameOf(symbol.cell))) return false;
    }
    return true;
  }
};

// The corner points of the cheapest route from the first symbol's middle to
// the second's, each pair joined by a straight run; empty when there is none.
std::vector<ChartPoint> cheapestCorners(const Search& search) {
  // A state is a node and the heading it was reached with.
  constexpr int kHeadings = 4;
  // 210 nodes times 4 headings gives 840 states, held in fixed arrays. done starts all false, and
  // the other two arrays are filled below.
  constexpr int kStates = kNodes * kHeadings;
  constexpr std::int64_t kUnreached = std::numeric_limits<std::int64_t>::max();
  std::array<std::int64_t, kStates> cost;
  std::array<int, kStates> previous;
  std::array<bool, kStates> done{};
  cost.fill(kUnreached);
  previous.fill(-1);

  const int goalNode = nodeAt(search.goal);
  // From point a, it tries every lattice node in a's row or column as the end of one straight run,
  // and keeps a cost only if it is lower than the one already stored.
  auto relax = [&](int fromState, ChartPoint a, std::int64_t base, bool isFirst) {
    const int row = nodeAt(a) / kLaneColumns;
    const int column = nodeAt(a) % kLaneColumns;
    for (int node = 0; node < kNodes; ++node) {
      if (node / kLaneColumns != row && node % kLaneColumns != column) continue;
      const ChartPoint b = nodePoint(node);
      if (b == a || !search.edgeAllowed(a, b)) continue;
      const Heading heading = headingOf(a, b);
      const std::int64_t length = std::abs(b.x - a.x) + std::abs(b.y - a.y);
      // Length is doubled so that the +1 below only breaks ties: runs one pixel apart still differ
      // by 2. A vertical first run pays the +1, so the route leaves sideways when the costs are
      // otherwise equal.
      std::int64_t next = base + 2 * length;
      if (isFirst) {
        if (!isHorizontal(heading)) next += 1;
      } else {
        const auto before = static_cast<Heading>(fromState % kHeadings);
        // A U-turn is never taken, and any other change of heading pays kBendCost, so one fewer
        // bend beats any length.
        if (heading == reverse(before)) continue;
        if (heading != before) next += kBendCost;
      }
      const int state = node * kHeadings + static_cast<int>(heading);
      if (next < cost[static_cast<std::size_t>(state)]) {
        cost[static_cast<std::size_t>(state)] = next;
        previous[static_cast<std::size_t>(state)] = fromState;
      }
    }
  };
  // The start has no state of its own, so first runs get -1 as their previous state.
  relax(-1, search.start, 0, true);
  while (true) {
    int best = -1;
    // Each step picks the cheapest unfinished state by a scan of all 840. Costs never fall, so the
    // first goal state finished is a cheapest route.
    for (int state = 0; state < kStates; ++state) {
      const auto s = static_cast<std::size_t>(state);
      if (!done[s] && cost[s] != kUnreached &&
          (best < 0 || cost[s] < cost[static_cast<std::size_t>(best)])) {
        best = state;
      }
    }
    // When no reachable state is left, there is no route.
    if (best < 0) return {};
    done[static_cast<std::size_t>(best)] = true;
    if (best / kHeadings == goalNode) {
      std::vector<ChartPoint> corners;
      // Follows the back links to -1, putting each node in front, then adds the start point ahead
      // of them.
      for (int state = best; state >= 0; state = previous[static_cast<std::size_t>(state)]) {
        corners.insert(corners.begin(), nodePoint(state / kHeadings));
      }
      corners.insert(corners.begin(), search.start);
      return corners;
    }
    relax(best, nodePoint(best / kHeadings), cost[static_cast<std::size_t>(best)], false);
  }
}

// Consecutive runs in the same direction become one.
std::vector<ChartPoint> mergeStraightRuns(const std::vector<ChartPoint>& points) {
  // [(84,20), (144,20)] followed by (195,20) is still heading Right, so the last point is
  // replaced, giving [(84,20), (195,20)].
  std::vector<ChartPoint> merged;
  for (const ChartPoint& point : points) {
    if (merged.size() >= 2 &&
        headingOf(merged[merged.size() - 2], merged.back()) == headingOf(merged.back(), point)) {
      merged.back() = point;
    } else {
      merged.push_back(point);
    }
  }
  return merged;
}

}  // namespace

// The tip is the last pixel. A vertical head is a filled triangle 7 pixels wide at its base and 4
// rows deep. A horizontal head is 11 pixels long over 5 rows: the middle row is full length, the
// rows next to it stop 3 short of the tip, and the outer rows stop 7 short.
std::vector<LineSegment> arrowheadLines(ChartPoint tip, Heading heading) {
  const int x = tip.x;
  const int y = tip.y;
  switch (heading) {
    case Heading::Down:
      return {{{x, y}, {x, y}},
              {{x - 1, y - 1}, {x + 1, y - 1}},
              {{x - 2, y - 2}, {x + 2, y - 2}},
              {{x - 3, y - 3}, {x + 3, y - 3}}};
    case Heading::Up:
      return {{{x, y}, {x, y}},
              {{x - 1, y + 1}, {x + 1, y + 1}},
              {{x - 2, y + 2}, {x + 2, y + 2}},
              {{x - 3, y + 3}, {x + 3, y + 3}}};
    case Heading::Right:
      return {{{x - 10, y}, {x, y}},
              {{x - 10, y - 1}, {x - 3, y - 1}},
              {{x - 10, y + 1}, {x - 3, y + 1}},
              {{x - 10, y - 2}, {x - 7, y - 2}},
              {{x - 10, y + 2}, {x - 7, y + 2}}};
    case Heading::Left:
      return {{{x, y}, {x + 10, y}},
              {{x + 3, y - 1}, {x + 10, y - 1}},
              {{x + 3, y + 1}, {x + 10, y + 1}},
              {{x + 7, y - 2}, {x + 10, y - 2}},
              {{x + 7, y + 2}, {x + 10, y + 2}}};
  }
  return {};
}

std::optional<ConnectorRoute> routeConnector(const PlacedSymbol& from, const PlacedSymbol& to,
                                             std::span<const PlacedSymbol> chartSymbols) {
  // Two ends in the same cell, or a CLEAR end, get no route.
  if (from.cell == to.cell || from.kind == SymbolKind::CLEAR || to.kind == SymbolKind::CLEAR) {
    return std::nullopt;
  }
  const Search search{from, to, chartSymbols};
  std::vector<ChartPoint> corners = mergeStraightRuns(cheapestCorners(search));
  // Fewer than two corners means the search found no route.
  if (corners.size() < 2) return std::nullopt;

  const Heading leaving = headingOf(corners[0], corners[1]);
  const Heading arriving = headingOf(corners[corners.size() - 2], corners.back());
  // A route leaving Right walks Left from the frame's right edge, so it starts on the outline's
  // first lit pixel on that side.
  corners.front() = outlineFrom(from, corners.front(), reverse(leaving));
  // The arrowhead's tip goes on the first lit pixel met coming in, so the head touches the
  // target's outline.
  corners.back() = outlineFrom(to, corners.back(), arriving);

  ConnectorRoute route;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    route.lines.push_back({corners[i - 1], corners[i]});
  }
  route.arrowhead = arrowheadLines(corners.back(), arriving);
  return route;
}

// The route must have at least one line, as every route from routeConnector does.
Heading arrivalHeading(const ConnectorRoute& route) {
  const LineSegment& last = route.lines.back();
  return headingOf(last.from, last.to);
}

// The lines are drawn first and then the arrowhead, which overlaps the last run's end.
void drawConnector(GraphicsScreen& screen, const ConnectorRoute& route) {
  for (const LineSegment& line : route.lines) {
    drawLine(screen, line.from.x, line.from.y, line.to.x, line.to.y);
  }
  for (const LineSegment& line : route.arrowhead) {
    drawLine(screen, line.from.x, line.from.y, line.to.x, line.to.y);
  }
}

}  // namespace korvik
