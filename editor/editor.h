#pragma once

#include <optional>
#include <string>

#include "editor/editor_state.h"
#include "editor/machine_door.h"
#include "editor/pointer_gesture.h"
#include "editor/saved_drawing.h"
#include "editor/stamp_library.h"
#include "editor/undo_history.h"
#include "platform/machine/editor_status.h"
#include "platform/raster/stamp_image.h"

namespace korvik {

struct Machine;

// One run of the flowchart editor on one machine: everything the editor keeps
// between calls lives here, and every command gets the editor it acts on. Two
// editors on two machines never see each other.
struct Editor {
  explicit Editor(Machine& runsOn) : door(runsOn) {}
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // Everything the editor asks of the machine, and the handling of what fails.
  MachineDoor door;
  EditorState state;
  StampLibrary stamps;
  // The pixels under the one box that can be open at a time.
  StampImage dialogSaveUnder;
  // The words of that box, told to the host with the wait of its field.
  std::string dialogPrompt;
  // The whole screen while the file listing covers it.
  StampImage listingSaveUnder;
  // The drawing as it was last saved or loaded.
  SavedDrawing saved;
  // The pointer's button between its press and its release.
  PointerGesture pointer;
  // The main loop's actions that Ctrl+Z can take back.
  UndoHistory history;
  // A picture file of the picture store's directory to open once the work
  // screen stands, as the host file system names it (korvik PATH); empty for
  // none.
  std::optional<std::string> startPicture;
  // The status the host was last told (nothing before the work screen).
  std::optional<EditorStatus> statusShown;
};

}  // namespace korvik
