/*
 * Turns host file names into the fixed-width short names of that era, and matches, orders and
 * formats them for a listing. asShortName accepts a host name only when it converts to code page
 * 437 and parses whole as a file name. Patterns become fields in which '?' matches any character,
 * and matching ignores ASCII case.
 */
#include "platform/files/short_names.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "platform/raster/cp437.h"

namespace korvik {
namespace {

// Space-padded and cut to N: "AB" with N = 3 gives "AB ".
template <std::size_t N>
std::array<char, N> padded(std::string_view part) {
  std::array<char, N> field{};
  field.fill(' ');
  std::copy_n(part.begin(), std::min(part.size(), N), field.begin());
  return field;
}

template <std::size_t N>
std::array<char, N> patternField(std::string_view part) {
  std::array<char, N> field{};
  field.fill(' ');
  for (std::size_t i = 0; i < N && i < part.size(); ++i) {
    if (part[i] == '*') {
      std::fill(field.begin() + static_cast<std::ptrdiff_t>(i), field.end(), '?');
      break;
    }
    field[i] = part[i];
  }
  return field;
}

template <std::size_t N>
bool fieldMatches(const std::array<char, N>& pattern, const std::array<char, N>& name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (pattern[i] != '?' && asciiUpper(pattern[i]) != asciiUpper(name[i])) return false;
  }
  return true;
}

std::string upperCased(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(), asciiUpper);
  return result;
}

}  // namespace

// They follow the rules of a typed name, but nothing may be cut and no colon
// names a drive or device.
std::optional<ShortName> asShortName(std::string_view hostName) {
  std::string cp437;
  std::size_t position = 0;
  while (position < hostName.size()) {
    const std::optional<char32_t> character = decodeUtf8(hostName, position);
    // A name that is not valid UTF-8, or holds a character outside code page 437, is no short
    // name.
    if (!character) return std::nullopt;
    const std::optional<std::uint8_t> code = unicodeToCp437(*character);
    if (!code) return std::nullopt;
    cp437.push_back(static_cast<char>(*code));
  }
  if (cp437.find(':') != std::string::npos) return std::nullopt;
  const FileName parsed = parseFileName(cp437);
  if (parsed.kind != FileNameKind::File) return std::nullopt;
  // The length of what parsing kept, dot included; when it falls short of the whole name,
  // something was cut and the name is refused.
  const std::size_t kept =
      parsed.namePart.size() + (parsed.hasDot ? 1 + parsed.extension.size() : 0);
  if (kept != cp437.size()) return std::nullopt;
  ShortName result;
  result.stored = cp437;
  result.name = padded<kNameChars>(parsed.namePart);
  result.extension = padded<kExtensionChars>(parsed.extension);
  return result;
}

ShortNamePattern::ShortNamePattern(const FileName& pattern)
    : name_(patternField<kNameChars>(pattern.namePart)),
      extension_(patternField<kExtensionChars>(pattern.extension)) {}

bool ShortNamePattern::matches(const ShortName& name) const {
  return fieldMatches(name_, name.name) && fieldMatches(extension_, name.extension);
}

bool listedBefore(const ShortName& a, const ShortName& b) {
  // Names equal but for case get the same first two keys, so their stored bytes decide the order.
  const auto key = [](const ShortName& n) {
    return std::make_tuple(upperCased({n.name.data(), n.name.size()}),
                           upperCased({n.extension.data(), n.extension.size()}), n.stored);
  };
  return key(a) < key(b);
}

std::string listingEntry(const ShortName& name) {
  std::string entry(name.name.begin(), name.name.end());
  // A dot only before a non-blank extension; the entry is twelve characters either way.
  entry += name.extension[0] != ' ' ? '.' : ' ';
  entry.append(name.extension.begin(), name.extension.end());
  return entry;
}

}  // namespace korvik
