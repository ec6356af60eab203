#pragma once

namespace korvik {

struct Editor;

// GRID: shows the lines between the placement cells, or takes them away.
void toggleGridOverlay(Editor& editor);

}  // namespace korvik
