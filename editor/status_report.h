#pragma once

#include "platform/machine/editor_status.h"

namespace korvik {

struct Editor;

// The status of the work screen as it stands: the selected palette entry,
// the modes, and the palette cell under the arrow.
EditorStatus currentEditorStatus(const Editor& editor);

// Tells the host the status when it differs from what it was last told, so
// a host redraws its status line only when something on it changed.
void reportEditorStatus(Editor& editor);

}  // namespace korvik
