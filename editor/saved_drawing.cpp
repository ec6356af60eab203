#include "editor/saved_drawing.h"

#include <cstring>
#include <utility>

#include "editor/editor.h"
#include "platform/raster/drawing.h"
#include "platform/raster/stamp_image.h"

namespace korvik {

namespace {

// The palette and menu's strip, x 0 to 80, which a saved picture has black.
constexpr int kStripRight = 80;
// Byte 10 of a row holds x 80 (the strip's right edge) and x 81 to 87.
constexpr int kFirstAreaByte = 10;
constexpr std::uint8_t kFirstAreaByteMask = 0x7F;

// The screen with the arrow taken off: it is no part of the drawing.
GraphicsScreen drawingWithoutArrow(const Editor& editor) {
  GraphicsScreen screen = editor.door.screen();
  const StampImage& arrow = editor.stamps.cursorImage;
  if (arrow.width > 0) {
    try {
      stampImage(screen, editor.state.cursor.x, editor.state.cursor.y, arrow);
    } catch (const ServiceError&) {
      // The arrow always fits the screen; a copy that cannot take it off still
      // compares, at worst as changed.
    }
  }
  return screen;
}

bool sameDrawingArea(const GraphicsScreen& a, const GraphicsScreen& b) {
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* rowA = a.row(y);
    const std::uint8_t* rowB = b.row(y);
    if (((rowA[kFirstAreaByte] ^ rowB[kFirstAreaByte]) & kFirstAreaByteMask) != 0) return false;
    if (std::memcmp(rowA + kFirstAreaByte + 1, rowB + kFirstAreaByte + 1,
                    kRowBytes - kFirstAreaByte - 1) != 0) {
      return false;
    }
  }
  return true;
}

// Tells the host when the status differs from what it was last told.
void reportStatus(Editor& editor, bool unsaved) {
  SavedDrawing& saved = editor.saved;
  if (saved.hostTold && unsaved == saved.unsaved) return;
  saved.unsaved = unsaved;
  saved.hostTold = true;
  editor.door.showPictureStatus(saved.fileName, saved.nameForm, unsaved);
}

// Hands the host the drawing as SAVE would write it (the palette and menu's
// strip black), for it to keep: to rescue when the end comes unsaved, or to
// read the chart from.
void keepForHost(Editor& editor, GraphicsScreen drawing) {
  fillBox(drawing, 0, 0, kStripRight, kScreenHeight - 1, Colour::Background);
  editor.door.keepDrawing(drawing);
}

}  // namespace

void rememberDrawingAsSaved(Editor& editor, std::string_view fileName, PictureNameForm form) {
  SavedDrawing& saved = editor.saved;
  saved.screen = drawingWithoutArrow(editor);
  if (saved.fileName != fileName || saved.nameForm != form) {
    saved.fileName = std::string(fileName);
    saved.nameForm = form;
    saved.hostTold = false;
  }
  // The drawing is the remembered one: nothing to compare.
  reportStatus(editor, false);
  keepForHost(editor, saved.screen);
}

void updatePictureStatus(Editor& editor) {
  GraphicsScreen drawing = drawingWithoutArrow(editor);
  reportStatus(editor, !sameDrawingArea(editor.saved.screen, drawing));
  keepForHost(editor, std::move(drawing));
}

}  // namespace korvik
