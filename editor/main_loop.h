#pragma once

namespace korvik {

// The whole program: error handler, adapter check, title, work screen, main
// loop. Ends through the platform's endProgram.
[[noreturn]] void runEditor();
[[noreturn]] void runMainLoop();

}  // namespace korvik
