#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace korvik {

// The parts one after the other. The text forms are built with this rather
// than chains of `+` on temporaries, which GCC 12 at -O3 warns about
// wrongly (-Wrestrict).
inline std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text.append(part);
  return text;
}

}  // namespace korvik
