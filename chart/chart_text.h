#pragma once

#include <string>
#include <string_view>

namespace korvik {

// Labels come as UTF-8 and are written in the screen's font, code page 437.

// What keeps the text from being written on the screen ("is not UTF-8 text", "has a
// character the screen's font lacks (U+20AC)"); empty when every character
// has a printable glyph.
std::string unprintableInText(std::string_view utf8);

// The text in the screen's character codes, '?' for what the font lacks.
std::string screenText(std::string_view utf8);

}  // namespace korvik
