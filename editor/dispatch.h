#pragma once

#include "editor/symbol_kind.h"

namespace korvik {

// What an Enter at the cursor means: one action, chosen by position and mode.
void dispatchPointer();
void selectPaletteEntry(SymbolKind kind);
void clearPaletteMarkers();

}  // namespace korvik
