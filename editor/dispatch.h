#pragma once

#include <optional>

#include "chart/symbol_kind.h"
#include "editor/editor_state.h"

namespace korvik {

struct Editor;

// What an Enter at a point means: one action, chosen by position and mode.
// True when the action is one that undo can take back (if it changed anything).
bool dispatchPointer(Editor& editor, Point at);
void selectPaletteEntry(Editor& editor, SymbolKind kind);
// The palette entry an Enter at the point selects, if any.
std::optional<SymbolKind> paletteEntryAt(Point at);
// Whether an Enter at the point runs a command of the menu.
bool onMenuWord(Point at);
void clearPaletteMarkers(Editor& editor);

}  // namespace korvik
