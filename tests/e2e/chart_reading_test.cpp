// The chart read back from pictures the editor draws itself, through the
// headless runner: stamped symbols, typed labels, LINES, the grid overlay.

#include "chart/chart_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <utility>

#include "e2e/editor_script.h"

namespace korvik::e2e {
namespace {

constexpr Place kDocCell{16, 28};
constexpr Place kPrepCell{48, 28};
constexpr Place kTapeCell{48, 44};

// An arrow place inside each placement cell (row and column 0 to 4).
Place insideCell(int row, int column) {
  return {96 + 112 * column, 12 + 40 * row};
}

Chart chartOf(const KorvikRun& run) {
  // The dump is a picture file: its data follows the 7-byte header.
  EXPECT_EQ(run.dump.size(), 16512u);
  return readChart(std::span<const std::uint8_t>(run.dump).subspan(7, 16384));
}

// The side strip (palette, menu, the arrow parked there) is the one other mark.
void expectOnlyTheStrip(const Chart& chart) {
  ASSERT_EQ(chart.others.size(), 1u)
      << "first other mark at x " << chart.others[1].left << ", y " << chart.others[1].top;
  EXPECT_EQ(chart.others[0].area, OtherArea::SideStrip);
}

TEST(ChartReadingOfEditorPictures, EmptyWorkScreenHasNoChart) {
  const KorvikRun run = runKorvik(Script().to(kParking).keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const Chart chart = chartOf(run);
  EXPECT_TRUE(chart.symbols.empty());
  EXPECT_TRUE(chart.labels.empty());
  EXPECT_TRUE(chart.connections.empty());
  EXPECT_TRUE(chart.freeLines.empty());
  expectOnlyTheStrip(chart);
}

TEST(ChartReadingOfEditorPictures, EverySymbolInEveryCell) {
  const struct {
    SymbolKind kind;
    Place palette;
  } kinds[] = {
      {SymbolKind::PROC, kProcCell}, {SymbolKind::DOC, kDocCell},   {SymbolKind::DESC, kDescCell},
      {SymbolKind::AUX, kAuxCell},   {SymbolKind::DISK, kDiskCell}, {SymbolKind::IPOP, kIpopCell},
      {SymbolKind::PREP, kPrepCell}, {SymbolKind::TAPE, kTapeCell}, {SymbolKind::TERM, kTermCell}};
  for (const auto& [kind, palette] : kinds) {
    Script script;
    script.enterAt(palette);
    for (int row = 0; row < kPlacementCells; ++row) {
      for (int column = 0; column < kPlacementCells; ++column) {
        script.enterAt(insideCell(row, column));
      }
    }
    const KorvikRun run = runKorvik(script.to(kParking).keys());
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const Chart chart = chartOf(run);
    ASSERT_EQ(chart.symbols.size(), 25u) << symbolKindName(kind);
    for (int i = 0; i < 25; ++i) {
      const ChartSymbol& symbol = chart.symbols[static_cast<std::size_t>(i)];
      EXPECT_EQ(symbol.kind, kind) << symbolKindName(kind) << " in cell " << i;
      EXPECT_EQ(symbol.cell, (CellPosition{i / 5, i % 5})) << symbolKindName(kind);
    }
    EXPECT_TRUE(chart.connections.empty()) << symbolKindName(kind);
    EXPECT_TRUE(chart.freeLines.empty()) << symbolKindName(kind);
    EXPECT_TRUE(chart.labels.empty()) << symbolKindName(kind);
    expectOnlyTheStrip(chart);
  }
}

// A small chart: PROC in row 1, column 2 (snap 208, 4) with "BOIL" inside,
// DESC below it (208, 44) with "HOT?" inside and "YES" beside it, a line
// from the PROC's bottom edge to the DESC's top corner, a PROC in row 1,
// column 3 (320, 4) with "START HERE" written over its top edge, and "NOTE"
// at (528, 32), across where the grid's lines x 535 and y 39 run.
void addSmallChart(Script& script) {
  script.enterAt(kProcCell).enterAt(insideCell(0, 1)).enterAt(insideCell(0, 2));
  script.enterAt(kDescCell).enterAt(insideCell(1, 1));
  script.enterAt(kTextWord).type("x");
  script.enterAt(216, 20).type("BOIL<ENTER>");
  script.enterAt(240, 60).type("HOT?<ENTER>");
  script.enterAt(312, 52).type("YES<ENTER>");
  script.enterAt(320, 4).type("START HERE<ENTER>");
  script.enterAt(528, 36).type("NOTE<ENTER>");
  script.enterAt(kLinesWord).type("x");
  script.enterAt(256, 36).type("x").enterAt(256, 44).type("x");
  script.enterAt(kLinesWord);
}

void expectSmallChart(const Chart& chart, const std::string& how) {
  SCOPED_TRACE(how);
  ASSERT_EQ(chart.symbols.size(), 3u);
  EXPECT_EQ(chart.symbols[0].kind, SymbolKind::PROC);
  EXPECT_EQ(chart.symbols[0].cell, (CellPosition{0, 1}));
  EXPECT_EQ(chart.symbols[1].kind, SymbolKind::PROC);
  EXPECT_EQ(chart.symbols[1].cell, (CellPosition{0, 2}));
  EXPECT_EQ(chart.symbols[2].kind, SymbolKind::DESC);
  EXPECT_EQ(chart.symbols[2].cell, (CellPosition{1, 1}));

  // Row by row, left to right.
  ASSERT_EQ(chart.labels.size(), 5u);
  const struct {
    const char* text;
    int row, column;
    LabelRole placement;
    int symbol;
  } labels[] = {{"START HERE", 1, 41, LabelRole::InsideSymbol, 1},
                {"BOIL", 3, 28, LabelRole::InsideSymbol, 0},
                {"NOTE", 5, 67, LabelRole::Free, -1},
                {"YES", 7, 40, LabelRole::BesideSymbol, 2},
                {"HOT?", 8, 31, LabelRole::InsideSymbol, 2}};
  for (std::size_t i = 0; i < 5; ++i) {
    const ChartLabel& label = chart.labels[i];
    EXPECT_EQ(label.text, labels[i].text);
    EXPECT_EQ(label.row, labels[i].row) << label.text;
    EXPECT_EQ(label.column, labels[i].column) << label.text;
    EXPECT_EQ(label.placement, labels[i].placement) << label.text;
    EXPECT_EQ(label.symbol.value_or(-1), labels[i].symbol) << label.text;
  }

  ASSERT_EQ(chart.connections.size(), 1u);
  EXPECT_EQ(chart.connections[0].from, 0);
  EXPECT_EQ(chart.connections[0].to, 2);
  EXPECT_EQ(chart.connections[0].direction, ArrowDirection::None);
  EXPECT_TRUE(chart.freeLines.empty());
  expectOnlyTheStrip(chart);
}

TEST(ChartReadingOfEditorPictures, LabelsLinesAndALabelOverAnOutline) {
  Script script;
  addSmallChart(script);
  const KorvikRun run = runKorvik(script.to(kParking).keys());
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const Chart chart = chartOf(run);
  EXPECT_FALSE(chart.gridOverlay);
  expectSmallChart(chart, "without the grid");
}

TEST(ChartReadingOfEditorPictures, GridOverlayShownBeforeOrAfterDrawing) {
  Script after;
  addSmallChart(after);
  after.enterAt(kGridWord);
  Script before;
  before.enterAt(kGridWord);
  addSmallChart(before);
  for (Script* script : {&after, &before}) {
    const KorvikRun run = runKorvik(script->to(kParking).keys());
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const Chart chart = chartOf(run);
    EXPECT_TRUE(chart.gridOverlay);
    expectSmallChart(chart, script == &after ? "grid shown after" : "grid shown before");
  }
}

TEST(ChartReadingOfEditorPictures, TheFlowchartSessionsPicture) {
  // The reference picture of the flowchart session (flowchart_session_test):
  // TERM, PROC, DESC and TERM down the first column from row 1, a DOC beside
  // the DESC, a line down between each pair and one across to the DOC, six
  // labels, the grid shown, the picture saved and loaded back.
  const auto path =
      std::filesystem::path(KORVIK_SOURCE_DIR) / "tests" / "fixtures" / "flowchart_session.pic";
  const std::vector<std::uint8_t> file = testing::readFileBytes(path);
  ASSERT_EQ(file.size(), 16512u);
  const Chart chart = readChart(std::span<const std::uint8_t>(file).subspan(7, 16384));
  EXPECT_TRUE(chart.gridOverlay);

  const std::vector<std::pair<SymbolKind, CellPosition>> symbols = {{SymbolKind::TERM, {0, 0}},
                                                                    {SymbolKind::PROC, {1, 0}},
                                                                    {SymbolKind::DESC, {2, 0}},
                                                                    {SymbolKind::DOC, {2, 1}},
                                                                    {SymbolKind::TERM, {3, 0}}};
  ASSERT_EQ(chart.symbols.size(), symbols.size());
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    EXPECT_EQ(chart.symbols[i].kind, symbols[i].first) << i;
    EXPECT_EQ(chart.symbols[i].cell, symbols[i].second) << i;
  }

  // The label typed with the arrow at (x, y) starts in text row (y + 4) / 8,
  // column x / 8 + 1.
  const struct {
    const char* text;
    int row, column, symbol;
  } labels[] = {{"START", 3, 17, 0}, {"FLOWCHART", 3, 56, -1}, {"WORK", 8, 17, 1},
                {"OK?", 13, 18, 2},  {"REPORT", 13, 30, 3},    {"END", 18, 18, 4}};
  ASSERT_EQ(chart.labels.size(), std::size(labels));
  for (std::size_t i = 0; i < std::size(labels); ++i) {
    EXPECT_EQ(chart.labels[i].text, labels[i].text);
    EXPECT_EQ(chart.labels[i].row, labels[i].row) << labels[i].text;
    EXPECT_EQ(chart.labels[i].column, labels[i].column) << labels[i].text;
    EXPECT_EQ(chart.labels[i].symbol.value_or(-1), labels[i].symbol) << labels[i].text;
  }

  std::set<std::pair<int, int>> joined;
  for (const ChartConnection& connection : chart.connections) {
    EXPECT_EQ(connection.direction, ArrowDirection::None);
    joined.insert({connection.from, connection.to});
  }
  EXPECT_EQ(joined, (std::set<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 3}, {2, 4}}));
  EXPECT_TRUE(chart.freeLines.empty());
  expectOnlyTheStrip(chart);
}

}  // namespace
}  // namespace korvik::e2e
