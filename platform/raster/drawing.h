#pragma once

#include <optional>

#include "platform/raster/graphics_screen.h"
#include "platform/raster/raster.h"

namespace korvik {

// Drawing operations on a raster. They replace pixels with the colour. Points
// of drawLine, drawBox, fillBox and floodFill are first moved onto the screen
// (a line that leaves the screen is bent towards the edge, not cut); the
// ellipse leaves out outline points that fall off it.

void drawLine(GraphicsScreen& screen, int x1, int y1, int x2, int y2,
              Colour colour = Colour::Foreground);
// Four lines: top, right, bottom, left.
void drawBox(GraphicsScreen& screen, int x1, int y1, int x2, int y2,
             Colour colour = Colour::Foreground);
void fillBox(GraphicsScreen& screen, int x1, int y1, int x2, int y2, Colour colour);

struct EllipseOptions {
  Colour colour = Colour::Foreground;
  std::optional<Arc> arc;        // whole outline when empty
  std::optional<double> aspect;  // the screen's default when empty
};
void drawEllipse(GraphicsScreen& screen, int cx, int cy, int radius,
                 const EllipseOptions& options = {});

// Paints every pixel reachable from (x, y) through its four neighbours without
// crossing the border colour. Works on whole runs of bytes. Error 7 when its
// pending spans outgrow the working memory.
void floodFill(GraphicsScreen& screen, int x, int y, Colour paint, Colour border);

}  // namespace korvik
