#pragma once

#include <array>
#include <cstdint>

namespace korvik {

// The 8 x 8 glyph of a code page 437 character: eight rows, top first, the
// leftmost pixel in the most significant bit. Rasterised from the CGA font.
using Glyph = std::array<std::uint8_t, 8>;
const Glyph& glyphFor(std::uint8_t code);

}  // namespace korvik
