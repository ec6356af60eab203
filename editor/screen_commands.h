#pragma once

namespace korvik {

struct Editor;

// CLEAR: wipes the drawing area once the user says yes.
void clearDrawing(Editor& editor);
// QUIT: ends the program once the user says yes.
void quitProgram(Editor& editor);
// PRINT: the side picture's strip in place of the menu until a key.
void showPrintView(Editor& editor);

}  // namespace korvik
