// The chart's symbol images are the editor's: what the tools read and draw
// is pixel for pixel what the editor stamps.

#include "chart/symbol_shapes.h"

#include <gtest/gtest.h>

#include "editor/main_loop.h"
#include "editor/stamp_library.h"
#include "support/korvik_run.h"
#include "support/test_editor.h"

namespace korvik {
namespace {

using testing::ScriptedHost;
using testing::TestEditor;

TEST(SymbolShapes, ImagesAreTheEditorsStamps) {
  // The editor draws its library once past the title; with no more keys to
  // give, the run stops on the work screen.
  TestEditor<ScriptedHost> rig;
  rig.host.keys.push_back("x");
  try {
    runEditor(rig.editor);
  } catch (const ProgramEnded&) {
  }
  for (int i = 0; i < kDrawableSymbolCount; ++i) {
    const auto kind = static_cast<SymbolKind>(i);
    const StampImage& drawn = symbolImage(kind);
    const StampImage& stamped = rig.editor.stamps.symbol(kind);
    EXPECT_EQ(drawn.width, 97) << i;
    EXPECT_EQ(drawn.height, 33) << i;
    EXPECT_EQ(drawn.width, stamped.width) << i;
    EXPECT_EQ(drawn.height, stamped.height) << i;
    EXPECT_EQ(drawn.pixels, stamped.pixels) << "symbol " << i;
  }
}

TEST(SymbolShapes, EverySymbolHasAnOutlineAndTheEraserNone) {
  for (int i = 0; i < kDrawableSymbolCount; ++i) {
    EXPECT_FALSE(symbolStrokes(static_cast<SymbolKind>(i)).empty()) << i;
  }
  EXPECT_TRUE(symbolStrokes(SymbolKind::CLEAR).empty());
}

}  // namespace
}  // namespace korvik
