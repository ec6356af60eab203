// Which symbol a cell shows: the kind whose every image pixel is lit at the
// cell's snap position.

#include "chart/stamped_symbols.h"

#include <gtest/gtest.h>

#include <memory>

#include "chart/label_placement.h"
#include "chart/symbol_shapes.h"
#include "platform/raster/stamp_image.h"

namespace korvik {
namespace {

TEST(StampedSymbols, EachKindIsFoundInItsCellAndNowhereElse) {
  for (int i = 0; i < kDrawableSymbolCount; ++i) {
    const auto kind = static_cast<SymbolKind>(i);
    auto screen = std::make_unique<GraphicsScreen>();
    // Row 3, column 4: snap (432, 84).
    stampImage(*screen, 432, 84, symbolImage(kind));
    EXPECT_EQ(stampedSymbolIn(*screen, {2, 3}), kind) << i;
    const std::vector<PlacedSymbol> all = stampedSymbols(*screen);
    ASSERT_EQ(all.size(), 1u) << i;
    EXPECT_EQ(all[0].cell, (CellPosition{2, 3}));
  }
}

TEST(StampedSymbols, ALabelInsideKeepsItACutOutlineDoesNot) {
  auto screen = std::make_unique<GraphicsScreen>();
  stampImage(*screen, 96, 4, symbolImage(SymbolKind::DESC));
  ASSERT_TRUE(drawSymbolLabel(*screen, {SymbolKind::DESC, {0, 0}}, "WATER HOT?"));
  EXPECT_EQ(stampedSymbolIn(*screen, {0, 0}), SymbolKind::DESC);
  // The diamond's top point (image 48,0) dark: no symbol.
  screen->setPixel(96 + 48, 4, Colour::Background);
  EXPECT_FALSE(stampedSymbolIn(*screen, {0, 0}));
}

TEST(StampedSymbols, TwoStampedOverEachOtherAreNone) {
  auto screen = std::make_unique<GraphicsScreen>();
  stampImage(*screen, 96, 4, symbolImage(SymbolKind::PROC));
  stampImage(*screen, 96, 4, symbolImage(SymbolKind::AUX));
  // AUX's box shares the top and bottom edges' middle with PROC's: the
  // exclusive-or darkens them.
  EXPECT_FALSE(stampedSymbolIn(*screen, {0, 0}));
}

}  // namespace
}  // namespace korvik
