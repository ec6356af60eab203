#pragma once

namespace korvik {

// The ten palette entries: nine flowchart symbols and the eraser.
enum class SymbolKind { PROC, DOC, DESC, AUX, DISK, IPOP, PREP, TAPE, TERM, CLEAR };

constexpr int kDrawableSymbolCount = 9;  // every kind but CLEAR has an image

}  // namespace korvik
