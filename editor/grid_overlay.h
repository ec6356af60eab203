#pragma once

#include <functional>

namespace korvik {

struct Editor;

// GRID: shows the lines between the placement cells over the drawing, or
// takes them away, leaving the drawing exactly as it would be had they never
// been shown.
//
// The rule: showing the grid lights each grid-line pixel that is dark and
// records it as the overlay's own; a grid-line pixel already lit belongs to
// the drawing and stays as it is. Hiding darkens exactly the overlay's own
// pixels. A drawing step while the grid is shown runs through drawBesideGrid,
// which lifts the overlay's own pixels first: any of them the step lights
// becomes the drawing's, the rest are shown again. Anything else that covers
// grid lines (boxes, the listing) puts back exactly what it covered.
void toggleGridOverlay(Editor& editor);

// Runs a drawing step (a line, a label) under the rule above. The arrow must
// be off the screen.
void drawBesideGrid(Editor& editor, const std::function<void()>& draw);

}  // namespace korvik
