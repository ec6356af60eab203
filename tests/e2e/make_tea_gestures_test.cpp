// The "make tea" chart drawn with the pointer's gestures: symbols dragged
// from the palette, connectors dragged from symbol to symbol, labels written
// by double clicks. The script is tests/fixtures/make_tea_gestures.keys, for
// a window to replay too. Down column 3 (middle x 368): TERM "START" in row
// 1, PROC "BOIL WATER" in row 2, DESC "WATER HOT?" in row 3, PROC "POUR" in
// row 4, TERM "END" in row 5; connectors down the column, the NO loop from
// the decision back up to BOIL WATER round the right, and YES and NO beside
// their connectors.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_forms.h"
#include "chart/chart_reading.h"
#include "chart/placement_cells.h"
#include "chart/symbol_shapes.h"
#include "e2e/editor_script.h"

namespace korvik::e2e {
namespace {

std::string readScript() {
  const std::filesystem::path path =
      std::filesystem::path(KORVIK_SOURCE_DIR) / "tests" / "fixtures" / "make_tea_gestures.keys";
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Clicks, double clicks, drags, Enter and Esc; typed characters are no
// actions.
int countActions(const std::string& script) {
  static const std::regex action("<(CLICK|DCLICK|DRAG):[^>]*>|<ENTER>|<ESC>");
  return static_cast<int>(std::distance(std::sregex_iterator(script.begin(), script.end(), action),
                                        std::sregex_iterator()));
}

bool symbolShown(const ScreenPicture& screen, SymbolKind kind, int row, int column) {
  const CellPosition cell{row - 1, column - 1};
  const StampImage& image = symbolImage(kind);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.pixel(x, y) && !screen.pixel(cellSnapX(cell) + x, cellSnapY(cell) + y)) {
        return false;
      }
    }
  }
  return true;
}

TEST(MakeTeaGestures, TheWholeChartInTwentyEightActionsOrFewer) {
  const std::string script = readScript();
  ASSERT_FALSE(script.empty());
  // The title's key, 5 symbols and 5 connectors dragged, 7 double clicks
  // each with its Enter.
  EXPECT_EQ(countActions(script), 1 + 5 + 5 + 2 * 7);
  EXPECT_LE(countActions(script), 28);

  const KorvikRun run = runKorvik(script + "<MOVE:16,172>");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScreenPicture screen(run.dump);
  EXPECT_TRUE(symbolShown(screen, SymbolKind::TERM, 1, 3));
  EXPECT_TRUE(symbolShown(screen, SymbolKind::PROC, 2, 3));
  EXPECT_TRUE(symbolShown(screen, SymbolKind::DESC, 3, 3));
  EXPECT_TRUE(symbolShown(screen, SymbolKind::PROC, 4, 3));
  EXPECT_TRUE(symbolShown(screen, SymbolKind::TERM, 5, 3));

  // The labels on each symbol's middle text row, centred on x 368 (an odd
  // length half a cell to the left): START x 344, BOIL WATER and WATER HOT?
  // x 328, POUR x 352, END x 352. The decision's slopes cut the corners of
  // its first and last characters.
  EXPECT_EQ(screen.textAt(3, 44, 5), "START");
  EXPECT_EQ(screen.textAt(8, 42, 10), "BOIL WATER");
  EXPECT_EQ(screen.textAt(13, 43, 8), "ATER HOT");
  EXPECT_EQ(screen.textAt(18, 45, 4), "POUR");
  EXPECT_EQ(screen.textAt(23, 45, 3), "END");
  // YES right of the connector from the decision's bottom point (368,116)
  // down to POUR, clear of the decision's slope: x 384..407, y 112..119.
  // NO left of the loop's lane (x 427): x 408..423, y 80..87.
  EXPECT_EQ(screen.textAt(15, 49, 3), "YES");
  EXPECT_EQ(screen.textAt(11, 52, 2), "NO");

  // The arrowheads' widest rows, three above each tip pointing down: the
  // tops at y 44 and 124, DESC's top point at (368,84), END's sloped top at
  // (368,168).
  for (const int tip : {44, 84, 124, 168}) {
    EXPECT_EQ(screen.countSet(365, tip - 3, 371, tip - 3), 7) << tip;
    EXPECT_EQ(screen.countSet(366, tip - 2, 370, tip - 2), 5) << tip;
  }
  // The loop: out of the decision's right point (416,100), up x 427 and into
  // BOIL WATER's right side at (416,60), the arrowhead's three rows x
  // 419..426 and its five rows x 423..426, right beside the lane.
  EXPECT_EQ(screen.countSet(427, 60, 427, 100), 41);
  EXPECT_EQ(screen.countSet(416, 100, 427, 100), 12);
  EXPECT_EQ(screen.countSet(419, 59, 426, 61), 24);
  EXPECT_EQ(screen.countSet(423, 58, 426, 62), 20);
  EXPECT_EQ(screen.countSet(417, 58, 422, 58) + screen.countSet(417, 62, 422, 62), 0);
}

// The chart read back from the picture the gestures drew, as Mermaid: the
// five symbols by their cells with their shapes and labels (the decision's
// clipped first and last characters included), the connectors with their
// directions, and YES and NO as the labels of the connectors they stand
// beside rather than text of the decision whose corners they lie in.
TEST(MakeTeaGestures, ReadBackAsMermaidItIsTheChartDrawn) {
  const KorvikRun run = runKorvik(readScript() + "<MOVE:16,172>");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  ASSERT_EQ(run.dump.size(), 16512u);
  const std::string mermaid =
      chartToMermaid(readChart(std::span<const std::uint8_t>(run.dump).subspan(7, 16384)));
  std::vector<std::string> lines;
  std::istringstream in(mermaid);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "flowchart TD");
  std::vector<std::string> rest(lines.begin() + 1, lines.end());
  std::sort(rest.begin(), rest.end());
  const std::vector<std::string> expected = {
      "  n13 --> n23",         "  n13([\"START\"])",    "  n23 --> n33",
      "  n23[\"BOIL WATER\"]", "  n33 -->|\"NO\"| n23", "  n33 -->|\"YES\"| n43",
      "  n33{\"WATER HOT?\"}", "  n43 --> n53",         "  n43[\"POUR\"]",
      "  n53([\"END\"])",
  };
  EXPECT_EQ(rest, expected) << mermaid;
}

}  // namespace
}  // namespace korvik::e2e
