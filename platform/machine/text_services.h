#pragma once

#include <optional>
#include <string_view>

namespace korvik {

struct Machine;

enum class LineEnd { None, Newline };
enum class CursorVisibility { Hidden, Shown };

// Text in character cells, on the graphics screen (80 x 25, colour 1 on 0) and
// on the text screens (40 or 80 x 25, a colour per cell). Strings are code
// page 437 bytes.

// Row 1-25 (1-24 while the function-key line is shown) and column 1 to the
// screen width, each kept when left out; error 5 out of range.
void locateText(Machine& machine, std::optional<int> row, std::optional<int> column,
                std::optional<CursorVisibility> cursor = std::nullopt);
void printText(Machine& machine, std::string_view text, LineEnd end = LineEnd::None);
// A sign position (blank or "-"), the digits, one blank.
void printNumber(Machine& machine, long number, LineEnd end = LineEnd::None);
// Foreground 0-31 for later text on the text screens; error 5 on the graphics screen.
void setTextColour(Machine& machine, int colour);
void hideFunctionKeyLine(Machine& machine);

}  // namespace korvik
