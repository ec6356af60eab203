/*
 * Converts UTF-8 labels to the screen's code page 437 bytes. unprintableInText says why a text
 * cannot be written, and screenText writes it anyway with '?' for bad bytes and missing glyphs.
 * Both loops rely on decodeUtf8 moving at past each character it decodes.
 */
#include "chart/chart_text.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/raster/cp437.h"

namespace korvik {
namespace {

// The printable code of the character, if the font has one: codes below 32
// and 127 are control characters in a text.
std::optional<std::uint8_t> printableCode(char32_t character) {
  const std::optional<std::uint8_t> code = unicodeToCp437(character);
  // A tab decodes and has a code, but that code is below 32, so it counts as unprintable.
  if (!code || *code < 32 || *code == 127) return std::nullopt;
  return code;
}

}  // namespace

std::string unprintableInText(std::string_view utf8) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::optional<char32_t> character = decodeUtf8(utf8, at);
    if (!character) return "is not UTF-8 text";
    if (!printableCode(*character)) {
      char code[16];
      // The code is printed with at least four hex digits, as in U+20AC.
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*character));
      return std::string("has a character the screen's font lacks (") + code + ")";
    }
  }
  return {};
}

std::string screenText(std::string_view utf8) {
  std::string text;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::optional<char32_t> character = decodeUtf8(utf8, at);
    // On a bad byte the position moves one byte, and that byte becomes a single '?'.
    if (!character) ++at;
    const std::optional<std::uint8_t> code = character ? printableCode(*character) : std::nullopt;
    text += code ? static_cast<char>(*code) : '?';
  }
  return text;
}

}  // namespace korvik
