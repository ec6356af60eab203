// korvik-pic from-mermaid run as a person runs it: the picture file it
// writes holds each node's symbol, exactly as the editor stamps it, at the
// cell the layout rules give, with its label inside; refusals name what and
// where, with the exit status of the tool's table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "chart/connector_route.h"
#include "chart/placement_cells.h"
#include "chart/symbol_shapes.h"
#include "platform/raster/font.h"
#include "support/korvik_run.h"
#include "support/mermaid_charts.h"
#include "support/screen_picture.h"

namespace korvik {
namespace {

using testing::ExpectedSymbol;
using testing::MermaidChartCase;
using testing::ScreenPicture;
using testing::TemporaryDirectory;

struct PicRun {
  int status = -1;
  std::string errors;
};

PicRun runPic(const TemporaryDirectory& directory, const std::string& arguments) {
  const auto errors = directory.path() / "errors.txt";
  const std::string command = "cd '" + directory.path().string() + "' && " KORVIK_PIC_BINARY " " +
                              arguments + " 2>'" + errors.string() + "'";
  const int result = std::system(command.c_str());
  PicRun run;
  run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  std::ifstream in(errors);
  run.errors.assign(std::istreambuf_iterator<char>(in), {});
  return run;
}

void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Every pixel of the symbol's image lit in the picture at its cell: the
// symbol is there and no label or connector has cut its outline.
std::string missingOutline(const ScreenPicture& picture, const ExpectedSymbol& symbol) {
  const StampImage& image = symbolImage(symbol.kind);
  const int left = cellSnapX({symbol.row, symbol.column});
  const int top = cellSnapY({symbol.row, symbol.column});
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.pixel(x, y) && !picture.pixel(left + x, top + y)) {
        return "outline pixel (" + std::to_string(left + x) + "," + std::to_string(top + y) +
               ") is dark";
      }
    }
  }
  return {};
}

TEST(FromMermaid, EachChartGivesItsSymbolsAtTheirCells) {
  for (const MermaidChartCase& chart : testing::mermaidChartCases()) {
    TemporaryDirectory directory;
    writeText(directory.path() / "chart.mmd", chart.text);
    const PicRun run = runPic(directory, "from-mermaid chart.mmd CHART.PIC");
    ASSERT_EQ(run.status, 0) << chart.name << ": " << run.errors;
    EXPECT_EQ(run.errors, "") << chart.name;
    const auto bytes = testing::readFileBytes(directory.path() / "CHART.PIC");
    ASSERT_EQ(bytes.size(), 16512u) << chart.name;
    const ScreenPicture picture(bytes);
    ASSERT_TRUE(picture.valid()) << chart.name;
    bool occupied[kPlacementCells][kPlacementCells] = {};
    for (const ExpectedSymbol& symbol : chart.symbols) {
      occupied[symbol.row][symbol.column] = true;
      EXPECT_EQ(missingOutline(picture, symbol), "")
          << chart.name << ": " << symbol.label << " at row " << symbol.row << " column "
          << symbol.column;
    }
    // The palette's strip stays black, as in a saved picture.
    EXPECT_EQ(picture.countSet(0, 0, 80, 199), 0) << chart.name;
    // Edge labels may stand anywhere beside their connectors; without them,
    // an empty cell holds nothing but connectors passing along its middle
    // row or column.
    bool edgeLabels = false;
    for (const testing::ExpectedEdge& edge : chart.edges) edgeLabels |= !edge.label.empty();
    for (int row = 0; row < kPlacementCells && !edgeLabels; ++row) {
      for (int column = 0; column < kPlacementCells; ++column) {
        if (occupied[row][column]) continue;
        const int left = cellSnapX({row, column});
        const int top = cellSnapY({row, column});
        const int lit = picture.countSet(left, top, left + 96, top + 32) -
                        picture.countSet(left, top + 16, left + 96, top + 16) -
                        picture.countSet(left + 48, top, left + 48, top + 32) +
                        picture.countSet(left + 48, top + 16, left + 48, top + 16);
        EXPECT_EQ(lit, 0) << chart.name << ": something at the empty cell row " << row << " column "
                          << column;
      }
    }
  }
}

// A label's cells on the screen: text row and first column, both 1-based.
struct LabelCells {
  int row = 0;
  int column = 0;
  int length = 0;
};

// Inside a symbol a label goes on the text row that holds the symbol's
// middle pixel row as its fifth (frame row 16: y snapY + 12 to + 19), centred
// on the middle column (snapX + 48) in whole cells, half a cell off to the
// left.
LabelCells symbolLabelCells(const ExpectedSymbol& symbol) {
  const int length = static_cast<int>(symbol.label.size());
  const int top = cellSnapY({symbol.row, symbol.column}) + 12;
  const int centredLeft = cellSnapX({symbol.row, symbol.column}) + 48 - 4 * length;
  const int left = (centredLeft + 3) / 8 * 8;
  return {top / 8 + 1, left / 8 + 1, length};
}

// Where the text stands whole on the screen, in any text row and column.
std::optional<LabelCells> findText(const ScreenPicture& picture, const std::string& text) {
  const int length = static_cast<int>(text.size());
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column + length - 1 <= 80; ++column) {
      if (picture.cellShows(row, column, static_cast<std::uint8_t>(text[0])) &&
          picture.textAt(row, column, length) == text) {
        return LabelCells{row, column, length};
      }
    }
  }
  return std::nullopt;
}

// The picture expected under the labels: the symbols stamped at their cells
// and the connectors as the editor routes and draws them.
GraphicsScreen symbolsAndConnectors(const MermaidChartCase& chart) {
  GraphicsScreen screen;
  std::vector<PlacedSymbol> placed;
  for (const ExpectedSymbol& symbol : chart.symbols) {
    placed.push_back({symbol.kind, {symbol.row, symbol.column}});
    stampImage(screen, cellSnapX({symbol.row, symbol.column}),
               cellSnapY({symbol.row, symbol.column}), symbolImage(symbol.kind));
  }
  for (const testing::ExpectedEdge& edge : chart.edges) {
    auto route = routeConnector(placed[static_cast<std::size_t>(edge.from)],
                                placed[static_cast<std::size_t>(edge.to)], placed);
    if (!route) continue;
    // A plain line (---) is the route without its arrowhead.
    if (!edge.arrowhead) route->arrowhead.clear();
    drawConnector(screen, *route);
  }
  return screen;
}

// Pixels that differ outside the labels' cells.
std::string differenceOutside(const GraphicsScreen& expected, const ScreenPicture& actual,
                              const std::vector<LabelCells>& labels) {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      bool inLabel = false;
      for (const LabelCells& label : labels) {
        inLabel |= y / 8 + 1 == label.row && x / 8 + 1 >= label.column &&
                   x / 8 + 1 < label.column + label.length;
      }
      if (!inLabel && expected.pixel(x, y) != actual.pixel(x, y)) {
        return "pixel (" + std::to_string(x) + "," + std::to_string(y) + ") differs";
      }
    }
  }
  return {};
}

TEST(FromMermaid, LabelsStandInTheirSymbolsAndBesideTheirConnectors) {
  for (const MermaidChartCase& chart : testing::mermaidChartCases()) {
    TemporaryDirectory directory;
    writeText(directory.path() / "chart.mmd", chart.text);
    const PicRun run = runPic(directory, "from-mermaid chart.mmd CHART.PIC");
    ASSERT_EQ(run.status, 0) << chart.name << ": " << run.errors;
    const ScreenPicture picture(testing::readFileBytes(directory.path() / "CHART.PIC"));
    std::vector<LabelCells> labels;
    for (const ExpectedSymbol& symbol : chart.symbols) {
      const LabelCells cells = symbolLabelCells(symbol);
      labels.push_back(cells);
      std::string shown = picture.textAt(cells.row, cells.column, cells.length);
      std::string expected = symbol.label;
      // A rhombus's slopes may clip the corners of its first and last
      // characters; the ones between stand whole.
      if (symbol.kind == SymbolKind::DESC) {
        shown = shown.substr(1, shown.size() - 2);
        expected = expected.substr(1, expected.size() - 2);
      }
      EXPECT_EQ(shown, expected) << chart.name << ": the label of " << symbol.label;
    }
    for (const testing::ExpectedEdge& edge : chart.edges) {
      if (edge.label.empty()) continue;
      const std::optional<LabelCells> cells = findText(picture, edge.label);
      EXPECT_TRUE(cells) << chart.name << ": the edge label " << edge.label << " is not shown";
      if (cells) labels.push_back(*cells);
    }
    EXPECT_EQ(differenceOutside(symbolsAndConnectors(chart), picture, labels), "") << chart.name;
  }
}

TEST(FromMermaid, ALoneSymbolIsTheWholePicture) {
  TemporaryDirectory directory;
  writeText(directory.path() / "one.mmd", "graph TD\n  only[[Call]]\n");
  const PicRun run = runPic(directory, "from-mermaid one.mmd ONE.PIC");
  ASSERT_EQ(run.status, 0) << run.errors;
  const ScreenPicture picture(testing::readFileBytes(directory.path() / "ONE.PIC"));
  // One node: rank 1 alone, in the middle column of the top row, at (320, 4),
  // its four characters centred on x 368 from x 352, on the text row y 16
  // to 23, well inside the subroutine's inner lines (x 330 and 406).
  GraphicsScreen expected;
  stampImage(expected, 320, 4, symbolImage(SymbolKind::AUX));
  const std::string label = "Call";
  for (std::size_t i = 0; i < label.size(); ++i) {
    const Glyph& glyph = glyphFor(static_cast<std::uint8_t>(label[i]));
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) {
          expected.setPixel(352 + 8 * static_cast<int>(i) + x, 16 + y, Colour::Foreground);
        }
      }
    }
  }
  EXPECT_EQ(testing::describeDifference(expected, picture.screen()), "identical");
}

struct RefusalCase {
  std::string text;
  int status;
  std::string words;
};

TEST(FromMermaid, RefusalsSayWhatAndGiveTheStatus) {
  const RefusalCase cases[] = {
      {"flowchart TD\n  a --> b\n  subgraph s\n", 1,
       "chart.mmd: line 3: subgraph is not supported"},
      {"flowchart TD\n  a(Round)\n", 1, "chart.mmd: line 2: node a: the shape (.."},
      {"flowchart TD\n  a --> b --> c --> d --> e --> f\n", 1, "chart.mmd: more than 5 ranks"},
      {"flowchart LR\n  a\n  b\n  c\n  d\n  e\n  f\n", 1,
       "chart.mmd: more than 5 nodes in rank 1: it has 6"},
      {"pie title Pets\n", 1, "chart.mmd: line 1: not a flowchart"},
      // 11 characters fit in a rectangle's x 321 to 415 around its middle
      // (x 368); a rhombus narrows towards its points.
      {"flowchart TD\n  a[Boil water!] --> b[Boil the water]\n", 1,
       "chart.mmd: node b: the label \"Boil the water\" has 14 characters; a PROC holds 11"},
      {"flowchart TD\n  a{Is it hot yet?}\n", 1,
       "chart.mmd: node a: the label \"Is it hot yet?\" has 14 characters; a DESC holds 10"},
      {"flowchart TD\n  a -->|twenty-five characters!!!| b\n", 1,
       "chart.mmd: edge a --> b: the label has 25 characters; an edge's label holds 24"},
  };
  for (const RefusalCase& c : cases) {
    TemporaryDirectory directory;
    writeText(directory.path() / "chart.mmd", c.text);
    const PicRun run = runPic(directory, "from-mermaid chart.mmd OUT.PIC");
    EXPECT_EQ(run.status, c.status) << c.text << run.errors;
    EXPECT_NE(run.errors.find(c.words), std::string::npos)
        << run.errors << "\nexpected: " << c.words;
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "OUT.PIC")) << c.text;
  }
}

TEST(FromMermaid, FileProblemsAndTheCommandLine) {
  TemporaryDirectory directory;
  writeText(directory.path() / "chart.mmd", "flowchart TD\n  a --> b\n");
  // A missing input and an output that cannot be written are file problems.
  PicRun run = runPic(directory, "from-mermaid missing.mmd OUT.PIC");
  EXPECT_EQ(run.status, 3) << run.errors;
  EXPECT_NE(run.errors.find("missing.mmd: cannot be read"), std::string::npos) << run.errors;
  run = runPic(directory, "from-mermaid chart.mmd no/such/dir/OUT.PIC");
  EXPECT_EQ(run.status, 3) << run.errors;
  EXPECT_NE(run.errors.find("OUT.PIC: cannot be written"), std::string::npos) << run.errors;
  // One file only is a wrong command line.
  run = runPic(directory, "from-mermaid chart.mmd");
  EXPECT_EQ(run.status, 2) << run.errors;
  EXPECT_NE(run.errors.find("from-mermaid needs an input file and an output file"),
            std::string::npos)
      << run.errors;
  // Larger than any chart: refused as an input, not read further.
  writeText(directory.path() / "big.mmd", "flowchart TD\n%%" + std::string(70 * 1024, 'x') + "\n");
  run = runPic(directory, "from-mermaid big.mmd OUT.PIC");
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_NE(run.errors.find("big.mmd: the text is larger than 65536 bytes"), std::string::npos)
      << run.errors;
}

TEST(FromMermaid, DroppedStylesAreToldAndTheChartIsDrawn) {
  TemporaryDirectory directory;
  writeText(directory.path() / "chart.mmd",
            "flowchart TD\n  a[Mix] --> b[Pour]\n  style a fill:#f9f\n  b --> b\n");
  const PicRun run = runPic(directory, "from-mermaid chart.mmd OUT.PIC");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.errors.find("korvik-pic: chart.mmd: line 3: style dropped"), std::string::npos)
      << run.errors;
  EXPECT_NE(run.errors.find("korvik-pic: chart.mmd: edge b --> b not drawn"), std::string::npos)
      << run.errors;
  const ScreenPicture picture(testing::readFileBytes(directory.path() / "OUT.PIC"));
  EXPECT_EQ(missingOutline(picture, {0, 2, SymbolKind::PROC, "Mix"}), "");
  EXPECT_EQ(missingOutline(picture, {1, 2, SymbolKind::PROC, "Pour"}), "");
}

TEST(FromMermaid, AnEdgeLabelOfTwentyFourCharactersIsShown) {
  TemporaryDirectory directory;
  writeText(directory.path() / "chart.mmd", "flowchart LR\n  a -->|twenty-four characters!!| b\n");
  const PicRun run = runPic(directory, "from-mermaid chart.mmd OUT.PIC");
  ASSERT_EQ(run.status, 0) << run.errors;
  const ScreenPicture picture(testing::readFileBytes(directory.path() / "OUT.PIC"));
  EXPECT_TRUE(findText(picture, "twenty-four characters!!"));
}

// The same chart written in DOT gives the same picture, byte for byte.
TEST(FromDot, TheSameChartAsInMermaidGivesTheSamePicture) {
  struct Pair {
    std::string chart;
    std::string dot;
  };
  const Pair pairs[] = {
      {"tea",
       "digraph tea {\n"
       "  node [shape=box];\n"
       "  start [shape=oval, label=\"Start\"];\n"
       "  boil [label=\"Boil water\"];\n"
       "  hot [shape=diamond, label=\"Hot?\"];\n"
       "  pour [shape=parallelogram, label=\"Pour\"];\n"
       "  done [shape=ellipse, label=\"Drink\"];\n"
       "  start -> boil -> hot;\n"
       "  hot -> boil [label=no];\n"
       "  hot -> pour [label=yes];\n"
       "  pour -> done;\n"
       "}\n"},
      {"branch",
       "digraph {\n"
       "  rankdir=LR;\n"
       "  in [shape=parallelogram, label=Order];\n"
       "  ok [shape=diamond, label=\"Paid?\"];\n"
       "  ship [shape=box, label=Ship];\n"
       "  bill [shape=note, label=Invoice];\n"
       "  log [shape=cylinder, label=Ledger];\n"
       "  in -> ok; ok -> ship [label=yes]; ok -> bill [label=no];\n"
       "  subgraph tail { ship -> log; bill -> log; }\n"
       "}\n"},
  };
  for (const Pair& pair : pairs) {
    const auto& cases = testing::mermaidChartCases();
    const auto chart = std::find_if(cases.begin(), cases.end(), [&](const MermaidChartCase& c) {
      return c.name == pair.chart;
    });
    ASSERT_NE(chart, cases.end());
    TemporaryDirectory directory;
    writeText(directory.path() / "chart.mmd", chart->text);
    writeText(directory.path() / "chart.dot", pair.dot);
    PicRun run = runPic(directory, "from-mermaid chart.mmd MERMAID.PIC");
    ASSERT_EQ(run.status, 0) << run.errors;
    run = runPic(directory, "from-dot chart.dot DOT.PIC");
    ASSERT_EQ(run.status, 0) << pair.chart << ": " << run.errors;
    EXPECT_EQ(testing::readFileBytes(directory.path() / "DOT.PIC"),
              testing::readFileBytes(directory.path() / "MERMAID.PIC"))
        << pair.chart;
  }
}

TEST(FromDot, RefusalsAndWarningsSayWhat) {
  TemporaryDirectory directory;
  writeText(directory.path() / "plain.dot", "graph { a -- b }");
  PicRun run = runPic(directory, "from-dot plain.dot OUT.PIC");
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_NE(run.errors.find("korvik-pic: plain.dot: not a digraph"), std::string::npos)
      << run.errors;
  writeText(directory.path() / "broken.dot", "digraph { a -> ");
  run = runPic(directory, "from-dot broken.dot OUT.PIC");
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_NE(run.errors.find("korvik-pic: broken.dot: not DOT: "), std::string::npos) << run.errors;
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "OUT.PIC"));
  run = runPic(directory, "from-dot missing.dot OUT.PIC");
  EXPECT_EQ(run.status, 3) << run.errors;
  writeText(directory.path() / "grouped.dot", "digraph { subgraph s { a -> b } }");
  run = runPic(directory, "from-dot grouped.dot OUT.PIC");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.errors.find("korvik-pic: grouped.dot: subgraph s dropped"), std::string::npos)
      << run.errors;
}

}  // namespace
}  // namespace korvik
