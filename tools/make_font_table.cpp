// Rasterises the 256 characters of code page 437 from the CGA TrueType font
// with FreeType, monochrome at 8 pixels with the baseline under row 7, and
// writes them as a C++ table for the platform library.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "platform/raster/cp437.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FONT.ttf OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0) {
    std::fprintf(stderr, "cannot open the font %s (Debian package fonts-pc)\n", argv[1]);
    return 1;
  }
  FT_Set_Pixel_Sizes(face, 8, 8);
  constexpr int kAscender = 7;

  std::array<std::array<std::uint8_t, 8>, 256> glyphs{};
  for (int code = 1; code < 256; ++code) {
    const char32_t character = korvik::cp437ToUnicode(static_cast<std::uint8_t>(code));
    if (FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) !=
        0) {
      std::fprintf(stderr, "the font has no glyph for code %d\n", code);
      return 1;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
      const int row = kAscender - slot->bitmap_top + static_cast<int>(y);
      if (row < 0 || row > 7) continue;
      for (unsigned x = 0; x < bitmap.width; ++x) {
        const int column = slot->bitmap_left + static_cast<int>(x);
        if (column < 0 || column > 7) continue;
        const std::uint8_t byte = bitmap.buffer[y * bitmap.pitch + (x >> 3)];
        if (byte & (0x80 >> (x & 7)))
          glyphs[code][row] |= static_cast<std::uint8_t>(0x80 >> column);
      }
    }
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  std::ofstream out(argv[2]);
  out << "// Generated from the CGA font by tools/make_font_table.cpp; do not edit.\n"
         "#include \"platform/raster/font.h\"\n\nnamespace korvik {\nnamespace {\n"
         "constexpr std::array<Glyph, 256> kGlyphs = {{\n";
  for (const auto& glyph : glyphs) {
    out << "    {{";
    for (int row = 0; row < 8; ++row) {
      char text[8];
      std::snprintf(text, sizeof text, "0x%02X", glyph[row]);
      out << text << (row < 7 ? ", " : "");
    }
    out << "}},\n";
  }
  out << "}};\n}  // namespace\n\nconst Glyph& glyphFor(std::uint8_t code) { return kGlyphs[code]; "
         "}\n\n"
         "}  // namespace korvik\n";
  return out ? 0 : 1;
}
