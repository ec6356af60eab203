#pragma once

#include <string_view>

namespace korvik {

// The palette and the command menu in the left strip (x 0 to 80), with the
// marks of the modes that are on.
void drawWorkScreen();

// The two modes whose menu words carry a mark on either side while on.
enum class ModeWord { Text, Lines };

// Prints the mark ("*", or " " to take it away) on both sides of the mode's
// menu word. The caller has the arrow off.
void printModeMarks(ModeWord word, std::string_view mark);

}  // namespace korvik
