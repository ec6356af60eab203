#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvik {

// Code page 437 in its graphic form: codes 1-31 and 127 are the symbols the
// adapter shows for them (code 4 is the diamond), code 0 is a blank.
char32_t cp437ToUnicode(std::uint8_t code);
// The code page 437 character for a Unicode one, if the code page has it.
// Control characters below 32 map to themselves.
std::optional<std::uint8_t> unicodeToCp437(char32_t character);

std::string encodeUtf8(char32_t character);
// How many continuation bytes a UTF-8 sequence with this lead byte has: 1 to
// 3, or 0 for a plain ASCII byte and for a byte that starts no sequence.
int utf8ContinuationBytes(unsigned char lead);
// Decodes one UTF-8 character at `position`, advancing it; nullopt on bad input.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& position);
// A code page 437 string as UTF-8, each byte through cp437ToUnicode.
std::string cp437ToUtf8(std::string_view cp437Text);

}  // namespace korvik
