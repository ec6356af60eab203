/*
 * Screen services that act on the machine's display and hand the drawing itself to the raster
 * layer. A mode switch resets both the graphics buffer and the text cells, puts the cursor home
 * and marks the display changed. Each drawing call first checks that the graphics screen is shown,
 * raising error 5 otherwise. Errors that the raster layer raises go through reportingFailures, so
 * the host traces them like those of any other service.
 */
#include "platform/machine/screen_services.h"

#include <cmath>

#include "platform/machine/machine.h"
#include "platform/raster/service_error.h"

namespace korvik {
namespace {

void switchMode(Machine& m, DisplayMode mode, const char* traceName) {
  // Once the display is switched, printText stops echoing text to the host console.
  m.display.switched = true;
  m.display.mode = mode;
  m.display.graphics.clear();
  // A mode switch blanks the cells with the default TextCell, whereas clearScreen fills them with
  // spaces in the current text colour.
  m.display.cells.fill(TextCell{});
  m.display.cursorRow = 1;
  m.display.cursorColumn = 1;
  m.touchDisplay();
  m.host.trace(std::string("mode ") + traceName);
}

// Drawing needs the graphics screen; on a text screen it is error 5.
GraphicsScreen& drawingScreen(Machine& m) {
  if (m.display.mode != DisplayMode::Graphics) raiseServiceError(m, error::InvalidArgument);
  // The version goes up before any drawing, so a call that fails later still leaves the display
  // marked as changed.
  m.touchDisplay();
  return m.display.graphics;
}

// Angles run from 0 to 2 pi (a hair over, for a pi rounded up); the aspect is
// a finite ratio of two radii; a radius past the machine's 16-bit coordinates
// is no figure on this screen and would keep the rasteriser going for ever.
void checkEllipseArguments(Machine& machine, int radius, const EllipseOptions& options) {
  constexpr int kLargestRadius = 32767;
  constexpr double kFullTurn = 6.283185307179586 + 1e-4;
  const auto badAngle = [](double angle) {
    return !std::isfinite(angle) || angle < 0 || angle > kFullTurn;
  };
  // A missing aspect passes, and so does an aspect of 0; only a negative, infinite or NaN aspect
  // fails.
  const bool badAspect = options.aspect && (!std::isfinite(*options.aspect) || *options.aspect < 0);
  const bool badArc = options.arc && (badAngle(options.arc->start) || badAngle(options.arc->end));
  // For example, a radius of 40000 or an arc end of 7.0 raises error 5 before any pixel is drawn.
  if (radius < 0 || radius > kLargestRadius || badAspect || badArc) {
    raiseServiceError(machine, error::InvalidArgument);
  }
}

}  // namespace

void setTextMode40(Machine& machine) {
  switchMode(machine, DisplayMode::Text40, "text40");
}
void setTextMode80(Machine& machine) {
  switchMode(machine, DisplayMode::Text80, "text80");
}
void setGraphicsMode(Machine& machine) {
  switchMode(machine, DisplayMode::Graphics, "graphics");
}

void clearScreen(Machine& m) {
  if (m.display.mode == DisplayMode::Graphics) {
    m.display.graphics.clear();
  } else {
    m.display.cells.fill(TextCell{' ', static_cast<std::uint8_t>(m.textColour)});
  }
  m.display.cursorRow = 1;
  m.display.cursorColumn = 1;
  m.touchDisplay();
}

void drawLine(Machine& machine, int x1, int y1, int x2, int y2, Colour colour) {
  drawLine(drawingScreen(machine), x1, y1, x2, y2, colour);
}

void drawBox(Machine& machine, int x1, int y1, int x2, int y2, Colour colour) {
  drawBox(drawingScreen(machine), x1, y1, x2, y2, colour);
}

void fillBox(Machine& machine, int x1, int y1, int x2, int y2, Colour colour) {
  fillBox(drawingScreen(machine), x1, y1, x2, y2, colour);
}

void drawEllipse(Machine& machine, int cx, int cy, int radius, const EllipseOptions& options) {
  GraphicsScreen& screen = drawingScreen(machine);
  // The arguments are checked after drawingScreen, so bad arguments on the graphics screen still
  // leave the display version bumped.
  checkEllipseArguments(machine, radius, options);
  drawEllipse(screen, cx, cy, radius, options);
}

void floodFill(Machine& machine, int x, int y, Colour paint, Colour border) {
  GraphicsScreen& screen = drawingScreen(machine);
  reportingFailures(machine, [&] { floodFill(screen, x, y, paint, border); });
}

StampImage captureImage(Machine& m, int x1, int y1, int x2, int y2, std::size_t capacity) {
  // Capturing only reads the screen, so it checks the mode itself instead of calling
  // drawingScreen, and the display version stays as it was.
  if (m.display.mode != DisplayMode::Graphics) raiseServiceError(m, error::InvalidArgument);
  return reportingFailures(
      m, [&] { return captureImage(m.display.graphics, x1, y1, x2, y2, capacity); });
}

void stampImage(Machine& machine, int x, int y, const StampImage& image) {
  GraphicsScreen& screen = drawingScreen(machine);
  reportingFailures(machine, [&] { stampImage(screen, x, y, image); });
}

}  // namespace korvik
