#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_name.h"

namespace korvik {

// A name in the 8 + 3 form of the directory entries of that era, code page 437,
// each part padded with blanks.
struct ShortName {
  std::string stored;  // as the directory holds it, code page 437
  std::array<char, kNameChars> name{};
  std::array<char, kExtensionChars> extension{};
};

// The host name in 8 + 3 form; nothing for a name the era's directory could not
// have held (not code page 437, too long, a colon, not a file name).
std::optional<ShortName> asShortName(std::string_view hostName);

// A listing pattern ("*.PIC") as the era kept it: `*` fills the rest of its
// part with `?`, and `?` matches any character.
class ShortNamePattern {
 public:
  explicit ShortNamePattern(const FileName& pattern);
  bool matches(const ShortName& name) const;

 private:
  std::array<char, kNameChars> name_{};
  std::array<char, kExtensionChars> extension_{};
};

// Ordered by name, then extension, without regard to case.
bool listedBefore(const ShortName& a, const ShortName& b);

// How the listing shows it: "NAME    .PIC", or the blank in place of the dot
// when there is no extension.
std::string listingEntry(const ShortName& name);

}  // namespace korvik
