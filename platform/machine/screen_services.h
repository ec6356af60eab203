#pragma once

#include "platform/raster/drawing.h"
#include "platform/raster/stamp_image.h"

namespace korvik {

struct Machine;

// The screen services the editor calls. They act on the machine's one screen;
// drawing while a text screen is shown is error 5.

void setTextMode40(Machine& machine);
void setTextMode80(Machine& machine);
void setGraphicsMode(Machine& machine);
void clearScreen(Machine& machine);

void drawLine(Machine& machine, int x1, int y1, int x2, int y2, Colour colour = Colour::Foreground);
void drawBox(Machine& machine, int x1, int y1, int x2, int y2, Colour colour = Colour::Foreground);
void fillBox(Machine& machine, int x1, int y1, int x2, int y2, Colour colour);
void drawEllipse(Machine& machine, int cx, int cy, int radius, const EllipseOptions& options = {});
void floodFill(Machine& machine, int x, int y, Colour paint = Colour::Foreground,
               Colour border = Colour::Foreground);
StampImage captureImage(Machine& machine, int x1, int y1, int x2, int y2, std::size_t capacity);
void stampImage(Machine& machine, int x, int y, const StampImage& image);

}  // namespace korvik
