/*
 * Declares two functions that each take the editor by reference.
 */
#pragma once

namespace korvik {

struct Editor;

void checkColourAdapter(Editor& editor);
void showTitleScreen(Editor& editor);

}  // namespace korvik
