#pragma once

#include <string>

#include "chart/chart.h"

namespace korvik {

// The chart in words and in two graph languages. Every form names a symbol
// by its placement cell, rows and columns counted 1 to 5 from the top left:
// the node id is "n" followed by the row and the column ("n23": row 2,
// column 3).

// The node id of a symbol ("n23").
std::string chartNodeId(const ChartSymbol& symbol);
// A symbol's text: the labels inside it, top to bottom, one space between.
std::string symbolText(const Chart& chart, const ChartSymbol& symbol);

// Plain English, one line a finding, that a person or a screen reader can
// follow: the symbols, the connections between them, the labels that belong
// to no symbol, free lines and other marks.
std::string describeChart(const Chart& chart);

// A Mermaid flowchart ("flowchart TD"), one node a symbol, shaped by kind:
//   PROC [..]  DESC {..}  TERM ([..])  IPOP [/../]  DISK [(..)]
//   DOC >..]   AUX [[..]] PREP {{..}}  TAPE ((..))
// Node text always stands in double quotes (a double quote in it as #quot;);
// an edge is --> with an arrowhead, <--> with two, --- with none, and a
// connection's label goes on its edge (-->|"YES"|). What is no node or edge
// (free labels, free lines, other marks) follows as %% comments.
std::string chartToMermaid(const Chart& chart);

// A Graphviz digraph with the same nodes and edges (dir=none, dir=both for
// the undirected and two-way ones).
std::string chartToDot(const Chart& chart);

}  // namespace korvik
