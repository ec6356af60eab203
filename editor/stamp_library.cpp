#include "editor/stamp_library.h"

#include <cstddef>

#include "editor/editor_state.h"
#include "editor/error_reporting.h"
#include "editor/guarded_services.h"
#include "platform/disk_services.h"
#include "platform/screen_services.h"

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

constexpr double kPi = 3.141593;

// The side picture's columns that become the print view's strip.
constexpr int kSideLeft = 298;
constexpr int kSideRight = 360;

struct Point {
  int x;
  int y;
};

void captureSymbol(SymbolKind kind) {
  stampLibrary().symbolImage[static_cast<std::size_t>(kind)] =
      guarded::captureImage(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, kSymbolStore);
  guarded::clearScreen();
}

// Draws a closed outline point to point, each line naming both of its ends.
template <std::size_t N>
void drawOutline(const Point (&corners)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    const Point& from = corners[i];
    const Point& to = corners[(i + 1) % N];
    guarded::drawLine(from.x, from.y, to.x, to.y);
  }
}

void buildDisk() {
  // A lying cylinder: the full end on the right, the near half on the left.
  guarded::drawEllipse(
      104, 20, 16,
      EllipseOptions{.colour = Colour::Foreground, .arc = std::nullopt, .aspect = 2.0});
  guarded::drawEllipse(
      25, 20, 16,
      EllipseOptions{
          .colour = Colour::Foreground, .arc = Arc{0.5 * kPi, 1.5 * kPi}, .aspect = 2.0});
  guarded::drawLine(26, 4, 100, 4);
  guarded::drawLine(26, 36, 100, 36);
  captureSymbol(SymbolKind::DISK);
}

void buildTape() {
  // The default aspect: the previous ellipse's aspect does not carry over.
  guarded::drawEllipse(64, 20, 39);
  guarded::drawLine(64, 36, 112, 36);
  guarded::drawLine(84, 35, 112, 35);
  captureSymbol(SymbolKind::TAPE);
}

void buildCursor() {
  guarded::drawLine(0, 4, 0, 0);
  guarded::drawLine(0, 0, 8, 0);
  guarded::drawLine(8, 0, 0, 4);
  guarded::floodFill(1, 1, Colour::Foreground, Colour::Foreground);
  guarded::drawLine(0, 0, 16, 8);
  // The shaft is cut at x 12; the arrow's tip is the image's top-left pixel.
  stampLibrary().cursorImage = guarded::captureImage(0, 0, 12, 8, kCursorStore);
  guarded::clearScreen();
}

void buildSideStrip() {
  // A missing side picture is passed over by the error handler; the capture
  // then takes a blank strip from the cleared screen.
  attempt(CallSite::SidePictureLoad, [] { loadProgramPicture("KORVSIDE.PIC"); });
  stampLibrary().sideImage = guarded::captureImage(kSideLeft, 0, kSideRight, 199, kSideStore);
  guarded::clearScreen();
}

void buildGridLines() {
  guarded::drawLine(0, 0, 0, 199, Colour::Foreground);
  stampLibrary().gridVLineImage = guarded::captureImage(0, 0, 0, 199, kGridLineStore);
  guarded::clearScreen();
  guarded::drawLine(96, 0, 639, 0, Colour::Foreground);
  stampLibrary().gridHLineImage = guarded::captureImage(96, 0, 639, 0, kGridLineStore);
  guarded::clearScreen();
}

}  // namespace

StampLibrary& stampLibrary() {
  static StampLibrary library;
  return library;
}

void buildStampLibrary() {
  guarded::clearScreen();
  buildDisk();

  guarded::drawBox(16, 4, 112, 36);
  captureSymbol(SymbolKind::PROC);

  buildTape();
  buildCursor();

  drawOutline({{16, 20}, {64, 4}, {112, 20}, {64, 36}});
  captureSymbol(SymbolKind::DESC);

  // Narrower than the frame: the capture keeps the blank columns on both sides.
  guarded::drawBox(26, 4, 100, 36);
  captureSymbol(SymbolKind::AUX);

  guarded::drawLine(30, 4, 112, 4);
  guarded::drawLine(16, 36, 98, 36);
  guarded::drawLine(30, 4, 16, 36);
  guarded::drawLine(112, 4, 98, 36);
  captureSymbol(SymbolKind::IPOP);

  drawOutline({{16, 20}, {40, 4}, {88, 4}, {112, 20}, {88, 36}, {40, 36}});
  captureSymbol(SymbolKind::PREP);

  drawOutline({{16, 12}, {112, 4}, {112, 36}, {16, 36}});
  captureSymbol(SymbolKind::TERM);

  drawOutline({{16, 36}, {16, 4}, {112, 4}, {112, 28}, {80, 28}, {48, 36}});
  captureSymbol(SymbolKind::DOC);

  buildSideStrip();
  buildGridLines();
}

void toggleCursorAtPointer() {
  const EditorState& state = editorState();
  guarded::stampImage(state.cursorX, state.cursorY, stampLibrary().cursorImage);
}

}  // namespace korvik
