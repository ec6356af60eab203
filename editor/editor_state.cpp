#include "editor/editor_state.h"

namespace korvik {

EditorState& editorState() {
  // One record for the whole run, reached directly by every unit of the editor.
  static EditorState state;
  return state;
}

}  // namespace korvik
