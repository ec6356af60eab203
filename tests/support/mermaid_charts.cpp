#include "support/mermaid_charts.h"

namespace korvik::testing {

const std::vector<MermaidChartCase>& mermaidChartCases() {
  using enum SymbolKind;
  static const std::vector<MermaidChartCase> cases = {
      // One rank a row, each alone in the middle column; the loop back from
      // the decision is left out of the ranks.
      {"tea",
       "flowchart TD\n"
       "  start([Start]) --> boil[Boil water]\n"
       "  boil --> hot{Hot?}\n"
       "  hot -->|no| boil\n"
       "  hot -->|yes| pour[/Pour/]\n"
       "  pour --> done([Drink])\n",
       {{0, 2, TERM, "Start"},
        {1, 2, PROC, "Boil water"},
        {2, 2, DESC, "Hot?"},
        {3, 2, IPOP, "Pour"},
        {4, 2, TERM, "Drink"}},
       {{0, 1, ""}, {1, 2, ""}, {2, 1, "no"}, {2, 3, "yes"}, {3, 4, ""}}},
      // Every symbol: five sources in the first row, four below them.
      {"shapes",
       "flowchart TD\n"
       "  a([End]) --> b[Mix]\n"
       "  c[/Read/] --> d[(Store)]\n"
       "  e{{Set up}} --> f[[Call]]\n"
       "  g>Report] --> h((Reel))\n"
       "  i{Hot?}\n",
       {{0, 0, TERM, "End"},
        {1, 0, PROC, "Mix"},
        {0, 1, IPOP, "Read"},
        {1, 1, DISK, "Store"},
        {0, 2, PREP, "Set up"},
        {1, 2, AUX, "Call"},
        {0, 3, DOC, "Report"},
        {1, 3, TAPE, "Reel"},
        {0, 4, DESC, "Hot?"}},
       {{0, 1, ""}, {2, 3, ""}, {4, 5, ""}, {6, 7, ""}}},
      // Left to right: a rank is a column; two in a rank take rows 1 and 2.
      {"branch",
       "flowchart LR\n"
       "  in[/Order/] --> ok{Paid?}\n"
       "  ok -- yes --> ship[Ship]\n"
       "  ok -- no --> bill>Invoice]\n"
       "  ship --> log[(Ledger)]\n"
       "  bill --> log\n",
       {{2, 0, IPOP, "Order"},
        {2, 1, DESC, "Paid?"},
        {1, 2, PROC, "Ship"},
        {2, 2, DOC, "Invoice"},
        {2, 3, DISK, "Ledger"}},
       {{0, 1, ""}, {1, 2, "yes"}, {1, 3, "no"}, {2, 4, ""}, {3, 4, ""}}},
      // Every symbol again, each with as long a label as it holds, and the
      // edges labelled.
      {"shapes, labelled",
       "flowchart TD\n"
       "  a([Begin here]) -->|go| b[Mix it all]\n"
       "  c[/Read it/] -->|then| d[(Save data)]\n"
       "  e{{Set it up}} -->|ok| f[[Call sub]]\n"
       "  g>Report it] -->|done| h((Reel))\n"
       "  i{Ready?}\n",
       {{0, 0, TERM, "Begin here"},
        {1, 0, PROC, "Mix it all"},
        {0, 1, IPOP, "Read it"},
        {1, 1, DISK, "Save data"},
        {0, 2, PREP, "Set it up"},
        {1, 2, AUX, "Call sub"},
        {0, 3, DOC, "Report it"},
        {1, 3, TAPE, "Reel"},
        {0, 4, DESC, "Ready?"}},
       {{0, 1, "go"}, {2, 3, "then"}, {4, 5, "ok"}, {6, 7, "done"}}},
      // Left to right, one rank a column in the middle row, with a loop back
      // from the decision over the step between to the one before it.
      {"retry",
       "flowchart LR\n"
       "  s([Start]) --> t[Try]\n"
       "  t --> w[Wait]\n"
       "  w --> c{OK?}\n"
       "  c -->|no| t\n"
       "  c -->|yes| e([Stop])\n",
       {{2, 0, TERM, "Start"},
        {2, 1, PROC, "Try"},
        {2, 2, PROC, "Wait"},
        {2, 3, DESC, "OK?"},
        {2, 4, TERM, "Stop"}},
       {{0, 1, ""}, {1, 2, ""}, {2, 3, ""}, {3, 1, "no"}, {3, 4, "yes"}}},
      // A plain line without an arrowhead, and one with it.
      {"plain line",
       "flowchart TD\n"
       "  note[Note] --- start([Start])\n"
       "  start -- go --> work[Work]\n",
       {{0, 2, PROC, "Note"}, {1, 2, TERM, "Start"}, {2, 2, PROC, "Work"}},
       {{0, 1, "", false}, {1, 2, "go"}}},
  };
  return cases;
}

}  // namespace korvik::testing
