#pragma once

namespace korvik {

struct Editor;

// SAVE: the drawing area, with a black strip, into the named picture file.
void saveDrawing(Editor& editor);
// LOAD: the named picture file onto the cleared screen, under a fresh menu.
void loadDrawing(Editor& editor);

}  // namespace korvik
