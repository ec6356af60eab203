// The chart's text forms, from a chart put together by hand: what each line
// says follows from the chart alone.

#include "chart/chart_forms.h"

#include <gtest/gtest.h>

#include "app/pic/chart_json.h"

namespace korvik {
namespace {

// TERM "START" in row 1, column 3, an arrow down to DESC "HOT?" below it, a
// plain line from there to a DISK in row 2, column 4 labelled "NO", and a
// label, a free line and a mark that belong to nothing.
Chart smallChart() {
  Chart chart;
  // Each symbol is a kind, a 0-based cell {row, column} and the indices of its labels; cell {0, 2}
  // is written as row 1, column 3 in the description and as n13 in the Mermaid, Dot and JSON
  // forms.
  chart.symbols = {{SymbolKind::TERM, {0, 2}, {0}},
                   {SymbolKind::DESC, {1, 2}, {1}},
                   {SymbolKind::DISK, {1, 3}, {}}};
  // Each label is its text, text row and column, role, owning symbol index and owning connection
  // index; "NO" names connection 1.
  chart.labels = {{"START", 2, 45, LabelRole::InsideSymbol, 0, std::nullopt},
                  {"HOT?", 7, 45, LabelRole::InsideSymbol, 1, std::nullopt},
                  {"NO", 7, 55, LabelRole::OnConnection, std::nullopt, 1},
                  {"SAY \"HI\"", 24, 20, LabelRole::Free, std::nullopt, std::nullopt}};
  // Each connection is from, to, direction and label index: the second carries label 2, "NO".
  chart.connections = {{0, 1, ArrowDirection::Forward, std::nullopt},
                       {1, 2, ArrowDirection::None, 2}};
  chart.freeLines = {{{100, 150}, {300, 190}}};
  // Left, top, right and bottom, then the pixel count, which the description quotes as "1234
  // pixels in x 0 to 80, y 0 to 199".
  chart.others = {{OtherArea::SideStrip, 0, 0, 80, 199, 1234}};
  return chart;
}

TEST(ChartText, Description) {
  EXPECT_EQ(describeChart(smallChart()),
            "Chart: 3 symbols, 2 connections, 4 labels.\n"
            "Symbol TERM 'START' (row 1, column 3).\n"
            "Symbol DESC 'HOT?' (row 2, column 3).\n"
            "Symbol DISK (row 2, column 4).\n"
            "Line TERM 'START' (row 1, column 3) -> DESC 'HOT?' (row 2, column 3).\n"
            "Line DESC 'HOT?' (row 2, column 3) -- DISK (row 2, column 4), labelled 'NO', no "
            "direction shown.\n"
            "Label 'SAY \"HI\"' at text row 24, column 20.\n"
            "Free line from (100, 150) to (300, 190).\n"
            "Side strip: 1234 pixels in x 0 to 80, y 0 to 199.\n");
  // With nothing in the chart only the count line is written; no empty sections follow it.
  EXPECT_EQ(describeChart(Chart{}), "Chart: 0 symbols, 0 connections, 0 labels.\n");
}

TEST(ChartText, Mermaid) {
  // Node ids join the 1-based row and column, so {1, 2} becomes n23; the free label and free line
  // become %% comments, a quote inside a label becomes #quot;, and the side strip is left out.
  EXPECT_EQ(chartToMermaid(smallChart()),
            "flowchart TD\n"
            "  n13([\"START\"])\n"
            "  n23{\"HOT?\"}\n"
            "  n24[(\"\")]\n"
            "  n13 --> n23\n"
            "  n23 ---|\"NO\"| n24\n"
            "  %% label \"SAY #quot;HI#quot;\" at row 24, column 20\n"
            "  %% line from 100,150 to 300,190\n");
}

TEST(ChartText, MermaidShapeOfEveryKind) {
  const struct {
    SymbolKind kind;
    const char* node;
  } shapes[] = {{SymbolKind::PROC, "n11[\"\"]"},   {SymbolKind::DOC, "n11>\"\"]"},
                {SymbolKind::DESC, "n11{\"\"}"},   {SymbolKind::AUX, "n11[[\"\"]]"},
                {SymbolKind::DISK, "n11[(\"\")]"}, {SymbolKind::IPOP, "n11[/\"\"/]"},
                {SymbolKind::PREP, "n11{{\"\"}}"}, {SymbolKind::TAPE, "n11((\"\"))"},
                {SymbolKind::TERM, "n11([\"\"])"}};
  for (const auto& [kind, node] : shapes) {
    Chart chart;
    // One symbol at {0, 0} is always n11, so only the shape brackets differ from kind to kind.
    chart.symbols = {{kind, {0, 0}, {}}};
    EXPECT_EQ(chartToMermaid(chart), std::string("flowchart TD\n  ") + node + "\n")
        << symbolKindName(kind);
  }
}

TEST(ChartText, Dot) {
  // Dot keeps only symbols and connections; a connection without direction still uses "->" but
  // adds dir=none.
  EXPECT_EQ(chartToDot(smallChart()),
            "digraph chart {\n"
            "  n13 [shape=box, style=rounded, label=\"START\"];\n"
            "  n23 [shape=diamond, label=\"HOT?\"];\n"
            "  n24 [shape=cylinder, label=\"\"];\n"
            "  n13 -> n23;\n"
            "  n23 -> n24 [dir=none, label=\"NO\"];\n"
            "}\n");
}

TEST(ChartText, Json) {
  // Cut down to the TERM and its own label, which both still refer to each other by index and id;
  // the free line stays, so freeLines is the only non-empty list besides these. The x 320 and y 4
  // are the pixel position of cell {0, 2}, and "connection" is null because the label belongs to a
  // symbol.
  Chart chart = smallChart();
  chart.symbols.resize(1);
  chart.labels.resize(1);
  chart.connections.clear();
  chart.others.clear();
  EXPECT_EQ(pic::chartToJson(chart),
            R"({
  "format": "korvik-chart",
  "version": 1,
  "gridOverlay": false,
  "symbols": [
    {
      "id": "n13",
      "kind": "TERM",
      "row": 1,
      "column": 3,
      "x": 320,
      "y": 4,
      "text": "START",
      "labels": [
        0
      ]
    }
  ],
  "labels": [
    {
      "text": "START",
      "row": 2,
      "column": 45,
      "placement": "inside",
      "symbol": "n13",
      "connection": null
    }
  ],
  "connections": [],
  "freeLines": [
    {
      "from": {
        "x": 100,
        "y": 150
      },
      "to": {
        "x": 300,
        "y": 190
      }
    }
  ],
  "others": []
}
)");
}

}  // namespace
}  // namespace korvik
