#include "platform/screen_services.h"

#include <cmath>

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

// Angles run from 0 to 2 pi (a hair over, for a pi rounded up); the aspect is
// a finite ratio of two radii; a radius past the machine's 16-bit coordinates
// is no figure on this screen and would keep the rasteriser going for ever.
void checkEllipseArguments(int radius, const EllipseOptions& options) {
  constexpr int kLargestRadius = 32767;
  constexpr double kFullTurn = 6.283185307179586 + 1e-4;
  const auto badAngle = [](double angle) {
    return !std::isfinite(angle) || angle < 0 || angle > kFullTurn;
  };
  const bool badAspect = options.aspect && (!std::isfinite(*options.aspect) || *options.aspect < 0);
  const bool badArc = options.arc && (badAngle(options.arc->start) || badAngle(options.arc->end));
  if (radius < 0 || radius > kLargestRadius || badAspect || badArc) {
    raiseServiceError(error::InvalidArgument);
  }
}

}  // namespace

void setTextMode40() {
  switchMode(DisplayMode::Text40, "text40");
}
void setTextMode80() {
  switchMode(DisplayMode::Text80, "text80");
}
void setGraphicsMode() {
  switchMode(DisplayMode::Graphics, "graphics");
}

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
  GraphicsScreen& screen = drawingScreen();
  checkEllipseArguments(radius, options);
  drawEllipse(screen, cx, cy, radius, options);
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
