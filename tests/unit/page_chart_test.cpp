// What the page's Describe and Copy as Mermaid give for the drawing the
// editor handed over: charts drawn from Mermaid, whose symbols and lines
// are known, and no drawing at all (the title screen).

#include "host/web/page_chart.h"

#include <gtest/gtest.h>

#include <string>

#include "app/pic/chart_picture.h"

namespace korvik {
namespace {

TEST(PageChart, NoDrawingYetIsAnEmptyChartWithNothingToCopy) {
  const PageChart chart = readPageChart(std::nullopt);
  EXPECT_EQ(chart.description, "Chart: 0 symbols, 0 connections, 0 labels.\n");
  EXPECT_EQ(chart.mermaid, "");
  EXPECT_EQ(chart.copyMessage, "Nothing copied: the drawing has no symbols.");
}

TEST(PageChart, AnEmptyDrawingHasNothingToCopy) {
  const PageChart chart = readPageChart(GraphicsScreen{});
  EXPECT_EQ(chart.mermaid, "");
  EXPECT_EQ(chart.copyMessage, "Nothing copied: the drawing has no symbols.");
}

TEST(PageChart, TheMessageCountsSymbolsAndLines) {
  // One node a rank stands in the 3rd column; two in a rank in the 2nd and
  // 3rd.
  const struct {
    const char* mermaid;
    const char* message;
    const char* nodes;
  } cases[] = {
      {"flowchart TD\na[A]\n", "Copied as Mermaid: 1 symbol, 0 lines.", "  n13[\"A\"]\n"},
      {"flowchart TD\na[A] --> b{B}\n", "Copied as Mermaid: 2 symbols, 1 line.",
       "  n13[\"A\"]\n  n23{\"B\"}\n"},
      {"flowchart TD\na[A] --> b[B]\na --> c[C]\n", "Copied as Mermaid: 3 symbols, 2 lines.",
       "  n13[\"A\"]\n  n22[\"B\"]\n  n23[\"C\"]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mermaid);
    const pic::ChartPicture picture = pic::pictureOfMermaid(c.mermaid);
    ASSERT_TRUE(picture.ok()) << picture.refusal;
    const PageChart chart = readPageChart(picture.screen);
    EXPECT_EQ(chart.copyMessage, c.message);
    EXPECT_EQ(chart.mermaid.rfind(std::string("flowchart TD\n") + c.nodes, 0), 0u) << chart.mermaid;
    EXPECT_EQ(chart.description.rfind("Chart: ", 0), 0u) << chart.description;
  }
}

}  // namespace
}  // namespace korvik
