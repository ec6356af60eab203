#pragma once

#include <string_view>

namespace korvik {

struct Editor;

// SAVE: the drawing area, with a black strip, into the named picture file.
void saveDrawing(Editor& editor);
// LOAD: the named picture file onto the cleared screen, under a fresh menu.
void loadDrawing(Editor& editor);
// Ctrl+S: the drawing written as SAVE writes it, asking nothing, to the file
// it was last saved to or loaded from (a picture opened from outside keeps its
// own name); with no such file yet, SAVE itself, which asks the name.
void saveDrawingAgain(Editor& editor);
// The picture file named when the program was started, opened as LOAD opens
// a typed name (the arrow is on the screen). The name is the one the host
// file system holds: one that the directories of that era could not hold
// (long, several dots, spaces) is read under exactly that name rather than
// being cut to eight characters, and Ctrl+S writes it back there.
void openStartPicture(Editor& editor, std::string_view hostName);

}  // namespace korvik
