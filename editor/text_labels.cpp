#include "editor/text_labels.h"

#include <cmath>
#include <string>
#include <utility>

#include "editor/dialog.h"
#include "editor/drawing_mode.h"
#include "editor/editor.h"
#include "editor/grid_overlay.h"
#include "editor/placement_grid.h"
#include "editor/stamp_library.h"
#include "platform/raster/font.h"

namespace korvik {

namespace {

constexpr int kLabelRow = 12;
constexpr int kLabelColumn = 36;
constexpr int kLabelMaxLength = 24;
constexpr int kLastColumn = 80;
constexpr char kBell = 7;

// Draws a character into its cell the way text output does (the glyph's
// pixels in colour 1, the rest of the cell in colour 0) without moving the
// text position. Printing into column 80 would move the position to the next
// row, and on row 24 that scrolls the whole picture up.
void drawGlyphInCell(Editor& editor, int row, int column, unsigned char code) {
  const int left = 8 * (column - 1);
  const int top = 8 * (row - 1);
  // A glyph's eight rows are the packed rows of an 8 x 8 image: stamped on
  // the blanked cell it sets exactly the glyph's pixels.
  const Glyph& glyph = glyphFor(code);
  const StampImage image{8, 8, {glyph.begin(), glyph.end()}};
  editor.door.fillBox(CallSite::LastCellBlank, left, top, left + 7, top + 7, Colour::Background);
  editor.door.stampImage(CallSite::LastCellGlyph, left, top, image);
}

// Prints a label that fits its row. A label whose last character lands in
// column 80 gets that character drawn in place, so the row never wraps.
void printLabelInRow(Editor& editor, int row, int column, const std::string& label) {
  if (label.empty()) return;
  const std::string head = label.substr(0, label.size() - 1);
  const char last = label.back();
  editor.door.printText(CallSite::LabelHead, head);
  int reached = column;
  for (char c : head) {
    if (c != kBell) ++reached;
  }
  if (last != kBell && reached == kLastColumn) {
    drawGlyphInCell(editor, row, reached, static_cast<unsigned char>(last));
  } else {
    editor.door.printText(CallSite::LabelLast, std::string(1, last));
  }
}

}  // namespace

void toggleTextMode(Editor& editor) {
  toggleDrawingMode(editor, DrawingMode::Text, " MOVE CURSOR TO TEXT LOCATION ");
}

std::string readLabel(Editor& editor, const std::function<bool(const std::string&)>& fits) {
  openDialog(editor, "TEXT:");
  std::string label;
  for (;;) {
    label = readEntryField(editor, kLabelRow, kLabelColumn, kLabelMaxLength, kFieldFillChar,
                           WaitKind::EntryField, std::move(label));
    if (label.empty() || fits(label)) break;
    playRefusalTones(editor);
  }
  closeDialog(editor);
  return label;
}

void placeTextLabel(Editor& editor, Point at) {
  // The label replaces whole cells, which would spoil the arrow's
  // exclusive-or image, so the arrow is off while the label is asked and printed.
  toggleCursorAtPointer(editor);
  std::string label = readLabel(editor, [](const std::string&) { return true; });

  const int row = static_cast<int>(std::lround(at.y * 0.125 + 0.5));
  const int column = static_cast<int>(std::lround(at.x * 0.125 + 1));
  if (static_cast<int>(label.size()) + column > kLastColumn) {
    label.resize(static_cast<std::size_t>(kLastColumn + 1 - column));
  }
  editor.door.locateText(CallSite::LabelPlace, row, column);
  drawBesideGrid(editor, [&] { printLabelInRow(editor, row, column, label); });
  editor.door.locateText(CallSite::LabelHome, 1, 1);
  toggleCursorAtPointer(editor);
}

}  // namespace korvik
