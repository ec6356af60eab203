// The name rules on any bytes: a typed name (with and without wildcards), its
// host form, the 8.3 form of a directory entry, a pattern's match, and the
// comparison of two typed names, split where the input has a NUL.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/files/file_name.h"
#include "platform/files/short_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view first = input.substr(0, split);
  const std::string_view second =
      split == std::string_view::npos ? std::string_view{} : input.substr(split + 1);

  const korvik::FileName name = korvik::parseFileName(first);
  if (name.kind == korvik::FileNameKind::File) {
    const std::string host = korvik::hostFileName(name);
    if (host.empty()) std::abort();
    // A name always names the same file as itself.
    if (!korvik::sameFileName(first, first)) std::abort();
  }
  if (korvik::sameFileName(first, second) != korvik::sameFileName(second, first)) std::abort();

  const korvik::FileName pattern = korvik::parseFileName(second, korvik::Wildcards::Allowed);
  if (const auto entry = korvik::asShortName(std::string(first))) {
    (void)korvik::listingEntry(*entry);
    if (pattern.kind == korvik::FileNameKind::File) {
      (void)korvik::ShortNamePattern(pattern).matches(*entry);
    }
  }
  return 0;
}
