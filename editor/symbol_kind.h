#pragma once

#include <array>
#include <string_view>

namespace korvik {

// The ten palette entries: nine flowchart symbols and the eraser.
enum class SymbolKind { PROC, DOC, DESC, AUX, DISK, IPOP, PREP, TAPE, TERM, CLEAR };

constexpr int kDrawableSymbolCount = 9;  // every kind but CLEAR has an image

constexpr std::string_view symbolName(SymbolKind kind) {
  constexpr std::array<std::string_view, 10> names = {"PROC", "DOC",  "DESC", "AUX",  "DISK",
                                                      "IPOP", "PREP", "TAPE", "TERM", "CLEAR"};
  return names[static_cast<int>(kind)];
}

}  // namespace korvik
