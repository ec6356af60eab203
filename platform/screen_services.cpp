#include "platform/screen_services.h"

#include "platform/machine.h"
#include "platform/service_error.h"

namespace korvik {
namespace {

void switchMode(DisplayMode mode, const char* traceName) {
  Machine& m = machine();
  m.displaySwitched = true;
  m.display.mode = mode;
  m.display.graphics.clear();
  m.display.cells.fill(TextCell{});
  m.display.cursorRow = 1;
  m.display.cursorColumn = 1;
  touchDisplay();
  host().trace(std::string("mode ") + traceName);
}

// Drawing needs the graphics screen; on a text screen it is error 5.
GraphicsScreen& drawingScreen() {
  Machine& m = machine();
  if (m.display.mode != DisplayMode::Graphics) raiseServiceError(error::InvalidArgument);
  touchDisplay();
  return m.display.graphics;
}

}  // namespace

void setTextMode40() { switchMode(DisplayMode::Text40, "text40"); }
void setTextMode80() { switchMode(DisplayMode::Text80, "text80"); }
void setGraphicsMode() { switchMode(DisplayMode::Graphics, "graphics"); }

void clearScreen() {
  Machine& m = machine();
  if (m.display.mode == DisplayMode::Graphics) {
    m.display.graphics.clear();
  } else {
    m.display.cells.fill(TextCell{' ', static_cast<std::uint8_t>(m.textColour)});
  }
  m.display.cursorRow = 1;
  m.display.cursorColumn = 1;
  touchDisplay();
}

void drawLine(int x1, int y1, int x2, int y2, Colour colour) {
  drawLine(drawingScreen(), x1, y1, x2, y2, colour);
}

void drawBox(int x1, int y1, int x2, int y2, Colour colour) {
  drawBox(drawingScreen(), x1, y1, x2, y2, colour);
}

void fillBox(int x1, int y1, int x2, int y2, Colour colour) {
  fillBox(drawingScreen(), x1, y1, x2, y2, colour);
}

void drawEllipse(int cx, int cy, int radius, const EllipseOptions& options) {
  drawEllipse(drawingScreen(), cx, cy, radius, options);
}

void floodFill(int x, int y, Colour paint, Colour border) {
  floodFill(drawingScreen(), x, y, paint, border);
}

StampImage captureImage(int x1, int y1, int x2, int y2, std::size_t capacity) {
  Machine& m = machine();
  if (m.display.mode != DisplayMode::Graphics) raiseServiceError(error::InvalidArgument);
  return captureImage(m.display.graphics, x1, y1, x2, y2, capacity);
}

void stampImage(int x, int y, const StampImage& image) {
  stampImage(drawingScreen(), x, y, image);
}

}  // namespace korvik
