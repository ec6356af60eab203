// Connectors between stamped symbols: which way they run, where they start
// and end, and the arrowhead. Positions come from the placement cells: a
// symbol's frame is 97 x 33 from its snap position, its middle 48 right and
// 16 down from it; the gap lanes lie four pixels either side of each grid
// line (x 199, 311, 423, 535; y 39, 79, ...: 38 and 41 in the first gap).

#include "chart/connector_route.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/symbol_shapes.h"
#include "platform/raster/stamp_image.h"
#include "support/screen_picture.h"

namespace korvik {
namespace {

using testing::ScreenPicture;

constexpr SymbolKind kAllKinds[] = {SymbolKind::PROC, SymbolKind::DOC,  SymbolKind::DESC,
                                    SymbolKind::AUX,  SymbolKind::DISK, SymbolKind::IPOP,
                                    SymbolKind::PREP, SymbolKind::TAPE, SymbolKind::TERM};

PlacedSymbol proc(int row, int column) {
  return {SymbolKind::PROC, CellPosition{row - 1, column - 1}};
}

std::vector<ChartPoint> cornersOf(const ConnectorRoute& route) {
  std::vector<ChartPoint> corners;
  for (const LineSegment& line : route.lines) {
    if (corners.empty()) corners.push_back(line.from);
    EXPECT_EQ(corners.back(), line.from) << "segments are joined end to start";
    EXPECT_TRUE(line.from.x == line.to.x || line.from.y == line.to.y)
        << "not horizontal or vertical";
    corners.push_back(line.to);
  }
  return corners;
}

std::string describe(const std::vector<ChartPoint>& points) {
  std::string text;
  for (const ChartPoint& p : points) {
    text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  }
  return text;
}

struct RouteCase {
  const char* name;
  PlacedSymbol from;
  PlacedSymbol to;
  std::vector<PlacedSymbol> others;
  std::vector<ChartPoint> corners;
  Heading arrival;
};

TEST(ConnectorRoute, RunsBetweenTheFacingSidesAndRoundWhatIsInTheWay) {
  const PlacedSymbol desc23{SymbolKind::DESC, CellPosition{1, 2}};
  const RouteCase cases[] = {
      // Row 1, column 1 (snap 96,4) bottom y 36 to row 2 (snap 96,44) top y 44.
      {"down a column", proc(1, 1), proc(2, 1), {}, {{144, 36}, {144, 44}}, Heading::Down},
      // Row 3 (middle y 100): column 1 ends at x 192, column 2 begins at 208.
      {"right along a row", proc(3, 1), proc(3, 2), {}, {{192, 100}, {208, 100}}, Heading::Right},
      {"left along a row", proc(3, 2), proc(3, 1), {}, {{208, 100}, {192, 100}}, Heading::Left},
      // Two apart in a row with nothing between: still straight.
      {"across an empty cell",
       proc(5, 1),
       proc(5, 3),
       {},
       {{192, 180}, {320, 180}},
       Heading::Right},
      // Down and right: out of the side along the first's middle row, then
      // down into the top at the second's middle column.
      {"down and right",
       proc(1, 1),
       proc(2, 2),
       {},
       {{192, 20}, {256, 20}, {256, 44}},
       Heading::Down},
      {"down and left",
       proc(1, 2),
       proc(2, 1),
       {},
       {{208, 20}, {144, 20}, {144, 44}},
       Heading::Down},
      {"up and right", proc(2, 1), proc(1, 2), {}, {{192, 60}, {256, 60}, {256, 36}}, Heading::Up},
      // Down and right with the cell above the target taken: down first,
      // then into the target's left side.
      {"down and right, cell above the target taken",
       proc(1, 1),
       proc(2, 2),
       {proc(1, 2)},
       {{144, 36}, {144, 60}, {208, 60}},
       Heading::Right},
      // A symbol between two in a row: under it along the gap lane y 41,
      // which keeps five rows from the target's bottom (y 36).
      {"under a symbol in the way",
       proc(1, 1),
       proc(1, 3),
       {proc(1, 2)},
       {{144, 36}, {144, 41}, {368, 41}, {368, 36}},
       Heading::Up},
      // A symbol between two in a column: round by the right, along the
      // gap lane x 315, eleven columns from the target's right side (304).
      {"round a symbol in a column",
       proc(1, 2),
       proc(3, 2),
       {proc(2, 2)},
       {{304, 20}, {315, 20}, {315, 100}, {304, 100}},
       Heading::Left},
      // The loop back: DESC's right point (image 96,16) at (416,60), along
      // x 427 and into PROC's right side.
      {"loop back up a column",
       desc23,
       {SymbolKind::PROC, CellPosition{0, 2}},
       {proc(3, 3)},
       {{416, 60}, {427, 60}, {427, 20}, {416, 20}},
       Heading::Left},
      // In the last column there is no gap on the right: round the left, on
      // x 531, twelve columns from the left side (543).
      {"loop back in the last column",
       proc(2, 5),
       proc(1, 5),
       {},
       {{543, 60}, {531, 60}, {531, 20}, {543, 20}},
       Heading::Right},
  };
  for (const RouteCase& c : cases) {
    std::vector<PlacedSymbol> chart = c.others;
    chart.push_back(c.from);
    chart.push_back(c.to);
    const std::optional<ConnectorRoute> route = routeConnector(c.from, c.to, chart);
    ASSERT_TRUE(route) << c.name;
    EXPECT_EQ(describe(cornersOf(*route)), describe(c.corners)) << c.name;
    EXPECT_EQ(arrivalHeading(*route), c.arrival) << c.name;
    EXPECT_EQ(route->arrowhead, arrowheadLines(c.corners.back(), c.arrival)) << c.name;
  }
}

TEST(ConnectorRoute, NoRouteWithinOneCellOrToTheEraser) {
  EXPECT_FALSE(routeConnector(proc(2, 2), proc(2, 2), {}));
  EXPECT_FALSE(routeConnector(proc(2, 2), {SymbolKind::CLEAR, CellPosition{2, 2}}, {}));
}

// The screen with the symbols stamped as the editor stamps them.
std::unique_ptr<GraphicsScreen> stamped(const std::vector<PlacedSymbol>& symbols) {
  auto screen = std::make_unique<GraphicsScreen>();
  for (const PlacedSymbol& symbol : symbols) {
    stampImage(*screen, cellSnapX(symbol.cell), cellSnapY(symbol.cell), symbolImage(symbol.kind));
  }
  return screen;
}

ChartPoint stepBack(ChartPoint point, Heading heading) {
  switch (heading) {
    case Heading::Up:
      return {point.x, point.y + 1};
    case Heading::Down:
      return {point.x, point.y - 1};
    case Heading::Left:
      return {point.x + 1, point.y};
    case Heading::Right:
      return {point.x - 1, point.y};
  }
  return point;
}

TEST(ConnectorRoute, EndsOnTheTargetsOutlineForEveryKindAndSide) {
  // The target in row 2, column 2; the source beside it on each side (from
  // below it is a loop back, which comes in by the right side).
  const CellPosition target{1, 1};
  const struct {
    PlacedSymbol from;
    Heading arrival;
  } approaches[] = {
      {proc(2, 1), Heading::Right}, {proc(2, 3), Heading::Left}, {proc(1, 2), Heading::Down},
      {proc(3, 3), Heading::Up},    {proc(3, 2), Heading::Left},
  };
  for (const SymbolKind kind : kAllKinds) {
    for (const auto& approach : approaches) {
      const PlacedSymbol to{kind, target};
      const std::vector<PlacedSymbol> chart = {approach.from, to};
      const std::optional<ConnectorRoute> route = routeConnector(approach.from, to, chart);
      ASSERT_TRUE(route);
      ASSERT_EQ(arrivalHeading(*route), approach.arrival);
      const auto alone = stamped({to});
      const ChartPoint end = route->lines.back().to;
      const std::string where = "kind " + std::to_string(static_cast<int>(kind)) + " heading " +
                                std::to_string(static_cast<int>(approach.arrival));
      EXPECT_TRUE(alone->pixel(end.x, end.y)) << where << ": the end is on the outline";
      // Every pixel of the last segment before the end is off the target.
      for (ChartPoint p = stepBack(end, approach.arrival); p != route->lines.back().from;
           p = stepBack(p, approach.arrival)) {
        ASSERT_FALSE(alone->pixel(p.x, p.y)) << where << ": (" << p.x << "," << p.y << ")";
      }
    }
  }
}

TEST(ConnectorRoute, StartsOnTheSourcesOutlineForEveryKind) {
  const PlacedSymbol targets[] = {proc(2, 3), proc(2, 1), proc(3, 2), proc(1, 1)};
  for (const SymbolKind kind : kAllKinds) {
    for (const PlacedSymbol& to : targets) {
      const PlacedSymbol from{kind, CellPosition{1, 1}};
      const std::vector<PlacedSymbol> chart = {from, to};
      const std::optional<ConnectorRoute> route = routeConnector(from, to, chart);
      ASSERT_TRUE(route);
      const auto alone = stamped({from});
      const LineSegment& first = route->lines.front();
      EXPECT_TRUE(alone->pixel(first.from.x, first.from.y))
          << "kind " << static_cast<int>(kind) << " start (" << first.from.x << "," << first.from.y
          << ")";
      // Beyond the start the connector never runs over its own symbol.
      int onSymbol = 0;
      const int dx = first.to.x > first.from.x ? 1 : (first.to.x < first.from.x ? -1 : 0);
      const int dy = first.to.y > first.from.y ? 1 : (first.to.y < first.from.y ? -1 : 0);
      for (ChartPoint p{first.from.x + dx, first.from.y + dy}; p != first.to;
           p = {p.x + dx, p.y + dy}) {
        onSymbol += alone->pixel(p.x, p.y) ? 1 : 0;
      }
      EXPECT_EQ(onSymbol, 0) << "kind " << static_cast<int>(kind);
    }
  }
}

TEST(ConnectorRoute, NeverCrossesAnotherSymbol) {
  // Every cell taken but two: whatever the route, no pixel of it lands in
  // another symbol's frame.
  std::vector<PlacedSymbol> chart;
  for (int row = 1; row <= 5; ++row) {
    for (int column = 1; column <= 5; ++column) chart.push_back(proc(row, column));
  }
  const PlacedSymbol from = proc(1, 1);
  const PlacedSymbol to = proc(5, 5);
  const std::optional<ConnectorRoute> route = routeConnector(from, to, chart);
  ASSERT_TRUE(route);
  auto screen = std::make_unique<GraphicsScreen>();
  drawConnector(*screen, *route);
  for (const PlacedSymbol& symbol : chart) {
    if (symbol.cell == from.cell || symbol.cell == to.cell) continue;
    const int x = cellSnapX(symbol.cell);
    const int y = cellSnapY(symbol.cell);
    EXPECT_EQ(ScreenPicture(*screen).countSet(x, y, x + 96, y + 32), 0)
        << "cell " << symbol.cell.row << "," << symbol.cell.column;
  }
}

TEST(ConnectorRoute, ArrowheadShapes) {
  const struct {
    Heading heading;
    ChartPoint tip;
    int x1, y1, x2, y2;
    const char* picture;
  } cases[] = {
      {Heading::Down,
       {20, 10},
       15,
       6,
       25,
       11,
       "...........\n"
       "..#######..\n"
       "...#####...\n"
       "....###....\n"
       ".....#.....\n"
       "...........\n"},
      {Heading::Up,
       {20, 10},
       15,
       9,
       25,
       14,
       "...........\n"
       ".....#.....\n"
       "....###....\n"
       "...#####...\n"
       "..#######..\n"
       "...........\n"},
      {Heading::Right,
       {20, 10},
       8,
       7,
       21,
       13,
       "..............\n"
       "..####........\n"
       "..########....\n"
       "..###########.\n"
       "..########....\n"
       "..####........\n"
       "..............\n"},
      {Heading::Left,
       {20, 10},
       19,
       7,
       32,
       13,
       "..............\n"
       "........####..\n"
       "....########..\n"
       ".###########..\n"
       "....########..\n"
       "........####..\n"
       "..............\n"},
  };
  for (const auto& c : cases) {
    auto screen = std::make_unique<GraphicsScreen>();
    drawConnector(*screen, ConnectorRoute{{}, arrowheadLines(c.tip, c.heading)});
    EXPECT_EQ(ScreenPicture(*screen).rows(c.x1, c.y1, c.x2, c.y2), c.picture)
        << static_cast<int>(c.heading);
  }
}

TEST(ConnectorRoute, SidewaysArrowheadsStandClearOfSymbolsAndTheGapLanes) {
  // Into each kind of symbol in the middle cell from every other cell, with
  // symbols in the two cells beside the target too: none of the arrowhead's
  // pixels but its tip is a pixel of any symbol; a sideways one lies
  // between the tip and the route's last bend; and where the tip is on the frame's side
  // (every kind but the parallelogram, whose sides slope in), a sideways
  // arrowhead's five-row part (its rows 2 above and below the tip) lies on
  // none of the gap lanes, where other connectors run.
  constexpr int kGapLaneXs[] = {84, 195, 203, 307, 315, 419, 427, 531, 539};
  const std::vector<int> laneXs(std::begin(kGapLaneXs), std::end(kGapLaneXs));
  for (const SymbolKind kind : kAllKinds) {
    for (int row = 0; row < kPlacementCells; ++row) {
      for (int column = 0; column < kPlacementCells; ++column) {
        const PlacedSymbol to{kind, {2, 2}};
        const PlacedSymbol from{SymbolKind::PROC, {row, column}};
        if (from.cell == to.cell) continue;
        std::vector<PlacedSymbol> chart = {from, to};
        for (const CellPosition beside : {CellPosition{2, 1}, CellPosition{2, 3}}) {
          if (beside != from.cell) chart.push_back({SymbolKind::DISK, beside});
        }
        const std::optional<ConnectorRoute> route = routeConnector(from, to, chart);
        if (!route) continue;
        auto screen = std::make_unique<GraphicsScreen>();
        drawConnector(*screen, ConnectorRoute{{}, route->arrowhead});
        const ChartPoint tip = route->lines.back().to;
        const ChartPoint bend = route->lines.back().from;
        const bool onFrameSide =
            tip.x == cellSnapX(to.cell) || tip.x == cellSnapX(to.cell) + kSymbolWidth - 1;
        const Heading heading = arrivalHeading(*route);
        const bool sideways = heading == Heading::Left || heading == Heading::Right;
        const std::string name = std::string("into ") + std::to_string(static_cast<int>(kind)) +
                                 " from " + std::to_string(row) + "," + std::to_string(column);
        // An arrowhead lies within 10 pixels of its tip.
        for (int y = std::max(0, tip.y - 12); y <= std::min(kScreenHeight - 1, tip.y + 12); ++y) {
          for (int x = std::max(0, tip.x - 12); x <= std::min(kScreenWidth - 1, tip.x + 12); ++x) {
            if (!screen->pixel(x, y) || ChartPoint{x, y} == tip) continue;
            for (const PlacedSymbol& symbol : chart) {
              const int ix = x - cellSnapX(symbol.cell);
              const int iy = y - cellSnapY(symbol.cell);
              EXPECT_FALSE(ix >= 0 && ix < kSymbolWidth && iy >= 0 && iy < kSymbolHeight &&
                           symbolImage(symbol.kind).pixel(ix, iy))
                  << name << " at " << x << "," << y;
            }
            const bool betweenTipAndBend =
                std::min(tip.x, bend.x) <= x && x <= std::max(tip.x, bend.x) && x != bend.x;
            EXPECT_TRUE(!sideways || betweenTipAndBend) << name << " at " << x << "," << y;
            if (sideways && onFrameSide && std::abs(y - tip.y) == 2) {
              EXPECT_EQ(std::count(laneXs.begin(), laneXs.end(), x), 0)
                  << name << " at " << x << "," << y;
            }
          }
        }
      }
    }
  }
}

TEST(ConnectorRoute, DrawsItsLinesAndArrowheadInColourOne) {
  // Straight down from row 1 to row 2 of column 1: x 144 from y 36 to 44,
  // the arrowhead's rows 41 to 43 around it. Drawn on a full screen, it
  // sets: the pixels outside stay.
  auto screen = std::make_unique<GraphicsScreen>();
  const std::optional<ConnectorRoute> route = routeConnector(proc(1, 1), proc(2, 1), {});
  ASSERT_TRUE(route);
  drawConnector(*screen, *route);
  EXPECT_EQ(ScreenPicture(*screen).rows(140, 35, 148, 45),
            ".........\n"
            "....#....\n"
            "....#....\n"
            "....#....\n"
            "....#....\n"
            "....#....\n"
            ".#######.\n"
            "..#####..\n"
            "...###...\n"
            "....#....\n"
            ".........\n");
  EXPECT_EQ(ScreenPicture(*screen).countSet(0, 0, 639, 199), 9 + 2 + 4 + 6);
}

}  // namespace
}  // namespace korvik
