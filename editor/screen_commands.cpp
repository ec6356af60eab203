#include "editor/screen_commands.h"

#include <string_view>

#include "editor/dialog.h"
#include "editor/editor.h"
#include "editor/grid_overlay.h"
#include "editor/stamp_library.h"
#include "editor/work_screen.h"

namespace korvik {

namespace {

constexpr std::string_view kAreYouSure = "ARE YOU SURE ?";

}  // namespace

void clearDrawing(Editor& editor) {
  if (!askYesNo(editor, kAreYouSure)) {
    closeDialog(editor);
    return;
  }
  // The arrow points at a menu word and may reach into the drawing area.
  toggleCursorAtPointer(editor);
  // The fill takes the box with it; its saved pixels are simply dropped.
  editor.door.fillBox(CallSite::DrawingAreaClear, 81, 0, 639, 199, Colour::Background);
  if (editor.state.gridMode) {
    // The fill wiped the overlay too; stamp it again so that the lines are on
    // the screen exactly while gridMode says so.
    editor.state.gridMode = false;
    toggleGridOverlay(editor);
  }
  toggleCursorAtPointer(editor);
}

void quitProgram(Editor& editor) {
  if (askYesNo(editor, kAreYouSure)) {
    editor.door.setTextMode80(CallSite::QuitMode);
    editor.door.endProgram();
  }
  closeDialog(editor);
}

void showPrintView(Editor& editor) {
  toggleCursorAtPointer(editor);
  editor.door.fillBox(CallSite::PrintStripBlank, 0, 0, 80, 199, Colour::Background);
  editor.state.selectedSymbol.reset();
  editor.door.stampImage(CallSite::PrintSideStrip, 0, 0, editor.stamps.sideImage);
  waitForKey(editor);
  editor.door.fillBox(CallSite::PrintStripClear, 0, 0, 80, 199, Colour::Background);
  drawWorkScreen(editor);
  toggleCursorAtPointer(editor);
}

}  // namespace korvik
