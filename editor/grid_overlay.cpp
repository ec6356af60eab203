#include "editor/grid_overlay.h"

#include <array>

#include "editor/editor.h"

namespace korvik {

namespace {

// The borders between the placement cells: vertical lines over the full
// height, horizontal lines from the first column's symbols to the right edge.
constexpr std::array<int, 4> kVerticalLineX = {199, 311, 423, 535};
constexpr std::array<int, 4> kHorizontalLineY = {39, 79, 119, 159};
constexpr int kHorizontalLineLeft = 96;

}  // namespace

void toggleGridOverlay(Editor& editor) {
  editor.state.gridMode = !editor.state.gridMode;
  // The same exclusive-or stamps show the lines and take them away again; a
  // crossing is inverted twice and keeps whatever it held.
  const StampLibrary& library = editor.stamps;
  for (std::size_t line = 0; line < kVerticalLineX.size(); ++line) {
    editor.door.stampImage(CallSite::GridVLineStamp, kVerticalLineX[line], 0,
                           library.gridVLineImage);
    editor.door.stampImage(CallSite::GridHLineStamp, kHorizontalLineLeft, kHorizontalLineY[line],
                           library.gridHLineImage);
  }
}

}  // namespace korvik
