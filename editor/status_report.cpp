/*
 * Builds the work screen's status from the editor state: the selected palette entry's word, the
 * text and lines modes, the grid, and the palette cell under the arrow. It tells the host only
 * when that status differs from the one kept in statusShown.
 */
#include "editor/status_report.h"

#include <array>
#include <optional>
#include <string>

#include "editor/dispatch.h"
#include "editor/editor.h"

namespace korvik {

namespace {

// The palette's words for its entries, indexed by SymbolKind; the empty
// cell is the eraser.
constexpr std::array<const char*, 10> kEntryNames = {"PROC", "DOC",  "DESC", "AUX",  "DISK",
                                                     "IPOP", "PREP", "TAPE", "TERM", "ERASER"};

std::string nameOf(std::optional<SymbolKind> kind) {
  // No selection, or no palette cell under the arrow, gives an empty word.
  if (!kind) return {};
  // CLEAR, the last kind, reads as "ERASER".
  return kEntryNames[static_cast<std::size_t>(*kind)];
}

}  // namespace

EditorStatus currentEditorStatus(const Editor& editor) {
  const EditorState& state = editor.state;
  return EditorStatus{.selected = nameOf(state.selectedSymbol),
                      .textMode = state.drawingMode == DrawingMode::Text,
                      .linesMode = state.drawingMode == DrawingMode::Lines,
                      .gridMode = state.gridMode,
                      .underArrow = nameOf(paletteEntryAt(state.cursor))};
}

void reportEditorStatus(Editor& editor) {
  EditorStatus status = currentEditorStatus(editor);
  // Unchanged status makes no host call.
  if (editor.statusShown == status) return;
  editor.door.showEditorStatus(status);
  // Kept only after the host has been told.
  editor.statusShown = std::move(status);
}

}  // namespace korvik
