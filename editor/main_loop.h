#pragma once

#include "editor/editor_state.h"
#include "platform/machine/host.h"
#include "platform/machine/input_wait.h"

namespace korvik {

struct Editor;

// The whole program: failure handler, adapter check, title, work screen, main
// loop. Ends through the platform's endProgram.
[[noreturn]] void runEditor(Editor& editor);
// Stamps the arrow and takes keys for ever.
[[noreturn]] void runMainLoop(Editor& editor);
// One key of the main loop, with the arrow on the screen: a move, Enter for
// the action at the arrow, or nothing.
void handleMainLoopKey(Editor& editor, const KeyString& key);
// What the main loop waits for with the arrow where the state has it.
InputWait mainLoopWait(const EditorState& state);
// Takes the arrow to a place it can reach, as the arrow keys would.
void moveArrow(Editor& editor, Point to);

}  // namespace korvik
