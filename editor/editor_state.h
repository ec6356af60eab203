#pragma once

#include <optional>
#include <string>

#include "editor/symbol_kind.h"
#include "platform/host.h"

namespace korvik {

// Every variable the editor's units share. One record for the whole run; the
// main loop alone moves the cursor. Flags are two-state values: ON/OFF (and
// YES/NO for gridSuspended) as true/false.
struct EditorState {
  int cursorX = 64;
  int cursorY = 84;
  int cursorStep = 8;
  int prevCursorX = 0;
  int prevCursorY = 0;
  KeyString lastKey;
  int keyFirstCode = 0;
  int keyLastCode = 0;
  bool linesMode = false;
  bool textMode = false;
  bool gridMode = false;
  std::optional<SymbolKind> selectedSymbol;
  int snapX = 0;
  int snapY = 0;
  bool gridSuspended = false;
  bool lineStartSet = false;
  int lineStartX = 0;
  int lineStartY = 0;
  std::string errorMessage;
  int titleColour = 1;
};

EditorState& editorState();

}  // namespace korvik
