#include "editor/stamp_library.h"

#include <cstddef>

#include "editor/editor.h"

namespace korvik {

namespace {

// Every symbol is drawn inside this frame and captured from exactly it, so all
// nine images are 97 x 33 and image pixel (0,0) is screen pixel (16,4).
constexpr int kFrameLeft = 16;
constexpr int kFrameTop = 4;
constexpr int kFrameRight = 112;
constexpr int kFrameBottom = 36;

// The fixed stores the images are captured into. The vertical grid line's
// store is exactly as large as its image.
constexpr std::size_t kSymbolStore = 1556;
constexpr std::size_t kCursorStore = 1556;
constexpr std::size_t kSideStore = 4004;
constexpr std::size_t kGridLineStore = 204;

// The side picture's columns that become the print view's strip.
constexpr int kSideLeft = 298;
constexpr int kSideRight = 360;

void captureSymbol(Editor& editor, SymbolKind kind) {
  editor.stamps.symbolImage[static_cast<std::size_t>(kind)] = editor.door.captureImage(
      CallSite::SymbolCapture, kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, kSymbolStore);
  editor.door.clearScreen(CallSite::SymbolCaptureClear);
}

// Draws a closed outline point to point, each line naming both of its ends.
template <std::size_t N>
void drawOutline(Editor& editor, const Point (&corners)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    const Point& from = corners[i];
    const Point& to = corners[(i + 1) % N];
    editor.door.drawLine(CallSite::SymbolOutline, from.x, from.y, to.x, to.y);
  }
}

void buildDisk(Editor& editor) {
  // A lying cylinder: the full end on the right, the near half on the left.
  editor.door.drawEllipse(
      CallSite::DiskEnd, 104, 20, 16,
      EllipseOptions{.colour = Colour::Foreground, .arc = std::nullopt, .aspect = 2.0});
  editor.door.drawEllipse(
      CallSite::DiskNearHalf, 25, 20, 16,
      EllipseOptions{
          .colour = Colour::Foreground, .arc = Arc{0.5 * kPi, 1.5 * kPi}, .aspect = 2.0});
  editor.door.drawLine(CallSite::DiskTop, 26, 4, 100, 4);
  editor.door.drawLine(CallSite::DiskBottom, 26, 36, 100, 36);
  captureSymbol(editor, SymbolKind::DISK);
}

void buildTape(Editor& editor) {
  // The default aspect: the previous ellipse's aspect does not carry over.
  editor.door.drawEllipse(CallSite::TapeDisc, 64, 20, 39);
  editor.door.drawLine(CallSite::TapeTailLower, 64, 36, 112, 36);
  editor.door.drawLine(CallSite::TapeTailUpper, 84, 35, 112, 35);
  captureSymbol(editor, SymbolKind::TAPE);
}

void buildCursor(Editor& editor) {
  editor.door.drawLine(CallSite::CursorHeadLeft, 0, 4, 0, 0);
  editor.door.drawLine(CallSite::CursorHeadTop, 0, 0, 8, 0);
  editor.door.drawLine(CallSite::CursorHeadBack, 8, 0, 0, 4);
  editor.door.floodFill(CallSite::CursorHeadFill, 1, 1, Colour::Foreground, Colour::Foreground);
  editor.door.drawLine(CallSite::CursorShaft, 0, 0, 16, 8);
  // The shaft is cut at x 12; the arrow's tip is the image's top-left pixel.
  editor.stamps.cursorImage =
      editor.door.captureImage(CallSite::CursorCapture, 0, 0, 12, 8, kCursorStore);
  editor.door.clearScreen(CallSite::CursorCaptureClear);
}

void buildSideStrip(Editor& editor) {
  // A missing side picture is passed over by the failure handler; the capture
  // then takes a blank strip from the cleared screen.
  editor.door.loadProgramPicture(CallSite::SidePictureLoad, "KORVSIDE.PIC");
  editor.stamps.sideImage =
      editor.door.captureImage(CallSite::SideCapture, kSideLeft, 0, kSideRight, 199, kSideStore);
  editor.door.clearScreen(CallSite::SideCaptureClear);
}

void buildGridLines(Editor& editor) {
  editor.door.drawLine(CallSite::GridVLine, 0, 0, 0, 199, Colour::Foreground);
  editor.stamps.gridVLineImage =
      editor.door.captureImage(CallSite::GridVLineCapture, 0, 0, 0, 199, kGridLineStore);
  editor.door.clearScreen(CallSite::GridVLineCaptureClear);
  editor.door.drawLine(CallSite::GridHLine, 96, 0, 639, 0, Colour::Foreground);
  editor.stamps.gridHLineImage =
      editor.door.captureImage(CallSite::GridHLineCapture, 96, 0, 639, 0, kGridLineStore);
  editor.door.clearScreen(CallSite::GridHLineCaptureClear);
}

}  // namespace

void buildStampLibrary(Editor& editor) {
  editor.door.clearScreen(CallSite::LibraryClear);
  buildDisk(editor);

  editor.door.drawBox(CallSite::ProcBox, 16, 4, 112, 36);
  captureSymbol(editor, SymbolKind::PROC);

  buildTape(editor);
  buildCursor(editor);

  drawOutline(editor, {{16, 20}, {64, 4}, {112, 20}, {64, 36}});
  captureSymbol(editor, SymbolKind::DESC);

  // Narrower than the frame: the capture keeps the blank columns on both sides.
  editor.door.drawBox(CallSite::AuxBox, 26, 4, 100, 36);
  captureSymbol(editor, SymbolKind::AUX);

  editor.door.drawLine(CallSite::IpopTop, 30, 4, 112, 4);
  editor.door.drawLine(CallSite::IpopBottom, 16, 36, 98, 36);
  editor.door.drawLine(CallSite::IpopLeft, 30, 4, 16, 36);
  editor.door.drawLine(CallSite::IpopRight, 112, 4, 98, 36);
  captureSymbol(editor, SymbolKind::IPOP);

  drawOutline(editor, {{16, 20}, {40, 4}, {88, 4}, {112, 20}, {88, 36}, {40, 36}});
  captureSymbol(editor, SymbolKind::PREP);

  drawOutline(editor, {{16, 12}, {112, 4}, {112, 36}, {16, 36}});
  captureSymbol(editor, SymbolKind::TERM);

  drawOutline(editor, {{16, 36}, {16, 4}, {112, 4}, {112, 28}, {80, 28}, {48, 36}});
  captureSymbol(editor, SymbolKind::DOC);

  buildSideStrip(editor);
  buildGridLines(editor);
}

void toggleCursorAtPointer(Editor& editor) {
  const Point& cursor = editor.state.cursor;
  editor.door.stampImage(CallSite::CursorToggle, cursor.x, cursor.y, editor.stamps.cursorImage);
}

}  // namespace korvik
