#include "editor/stamp_library.h"

#include <cstddef>
#include <span>
#include <variant>

#include "chart/symbol_shapes.h"
#include "editor/editor.h"

namespace korvik {

namespace {

// The fixed stores the images are captured into. The vertical grid line's
// store is exactly as large as its image.
constexpr std::size_t kSymbolStore = 1556;
constexpr std::size_t kCursorStore = 1556;
constexpr std::size_t kSideStore = 4004;
constexpr std::size_t kGridLineStore = 204;

// The side picture's columns that become the print view's strip.
constexpr int kSideLeft = 298;
constexpr int kSideRight = 360;

// The call site of each stroke, in the order the strokes are drawn, so a
// failing stroke is reported by its own number.
CallSite strokeSite(SymbolKind kind, std::size_t stroke) {
  static constexpr CallSite kDisk[] = {CallSite::DiskEnd, CallSite::DiskNearHalf, CallSite::DiskTop,
                                       CallSite::DiskBottom};
  static constexpr CallSite kTape[] = {CallSite::TapeDisc, CallSite::TapeTailLower,
                                       CallSite::TapeTailUpper};
  static constexpr CallSite kIpop[] = {CallSite::IpopTop, CallSite::IpopBottom, CallSite::IpopLeft,
                                       CallSite::IpopRight};
  switch (kind) {
    case SymbolKind::DISK:
      return kDisk[stroke];
    case SymbolKind::TAPE:
      return kTape[stroke];
    case SymbolKind::IPOP:
      return kIpop[stroke];
    case SymbolKind::PROC:
      return CallSite::ProcBox;
    case SymbolKind::AUX:
      return CallSite::AuxBox;
    default:
      return CallSite::SymbolOutline;
  }
}

// Draws the symbol's strokes on the cleared screen, captures the frame and
// clears the screen again.
void buildSymbol(Editor& editor, SymbolKind kind) {
  const std::span<const SymbolStroke> strokes = symbolStrokes(kind);
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const CallSite site = strokeSite(kind, i);
    if (const auto* line = std::get_if<LineStroke>(&strokes[i])) {
      editor.door.drawLine(site, line->x1, line->y1, line->x2, line->y2);
    } else if (const auto* box = std::get_if<BoxStroke>(&strokes[i])) {
      editor.door.drawBox(site, box->x1, box->y1, box->x2, box->y2);
    } else {
      const auto& ellipse = std::get<EllipseStroke>(strokes[i]);
      editor.door.drawEllipse(site, ellipse.cx, ellipse.cy, ellipse.radius, ellipse.options);
    }
  }
  editor.stamps.symbolImage[static_cast<std::size_t>(kind)] =
      editor.door.captureImage(CallSite::SymbolCapture, kSymbolFrameLeft, kSymbolFrameTop,
                               kSymbolFrameRight, kSymbolFrameBottom, kSymbolStore);
  editor.door.clearScreen(CallSite::SymbolCaptureClear);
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
  // The order the images were always drawn in: the arrow comes between the
  // tape and the decision.
  for (SymbolKind kind : {SymbolKind::DISK, SymbolKind::PROC, SymbolKind::TAPE}) {
    buildSymbol(editor, kind);
  }
  buildCursor(editor);
  for (SymbolKind kind : {SymbolKind::DESC, SymbolKind::AUX, SymbolKind::IPOP, SymbolKind::PREP,
                          SymbolKind::TERM, SymbolKind::DOC}) {
    buildSymbol(editor, kind);
  }
  buildSideStrip(editor);
  buildGridLines(editor);
}

void toggleCursorAtPointer(Editor& editor) {
  const Point& cursor = editor.state.cursor;
  editor.door.stampImage(CallSite::CursorToggle, cursor.x, cursor.y, editor.stamps.cursorImage);
}

}  // namespace korvik
