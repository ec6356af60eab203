#include "editor/screen_commands.h"

#include <string>

#include "editor/dialog.h"
#include "editor/editor_state.h"
#include "editor/grid_overlay.h"
#include "editor/guarded_services.h"
#include "editor/stamp_library.h"
#include "editor/work_screen.h"
#include "platform/program_end.h"
#include "platform/screen_services.h"

namespace korvik {

namespace {

constexpr int kAnswerRow = 12;
constexpr int kAnswerColumn = 46;

// Only a typed Y (either case) means yes; Enter alone or anything else is no.
bool askAreYouSure() {
  openDialog("ARE YOU SURE ?");
  const std::string answer = readEntryField(kAnswerRow, kAnswerColumn, 1, kFieldFillChar);
  editorState().lastKey = answer;
  return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

}  // namespace

void clearDrawing() {
  if (!askAreYouSure()) {
    closeDialog();
    return;
  }
  EditorState& state = editorState();
  // The arrow points at a menu word and may reach into the drawing area.
  toggleCursorAtPointer();
  // The fill takes the box with it; its saved pixels are simply dropped.
  guarded::fillBox(81, 0, 639, 199, Colour::Background);
  if (state.gridMode) {
    // The fill wiped the overlay too; stamp it again so that the lines are on
    // the screen exactly while gridMode says so.
    state.gridMode = false;
    toggleGridOverlay();
  }
  toggleCursorAtPointer();
}

void quitProgram() {
  if (askAreYouSure()) {
    guarded::setTextMode80();
    endProgram();
  }
  closeDialog();
}

void showPrintView() {
  EditorState& state = editorState();
  toggleCursorAtPointer();
  guarded::fillBox(0, 0, 80, 199, Colour::Background);
  state.selectedSymbol.reset();
  guarded::stampImage(0, 0, stampLibrary().sideImage);
  waitForKey();
  guarded::fillBox(0, 0, 80, 199, Colour::Background);
  drawWorkScreen();
  toggleCursorAtPointer();
}

}  // namespace korvik
