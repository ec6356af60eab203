#pragma once

#include "platform/drawing.h"
#include "platform/stamp_image.h"

namespace korvik {

// The screen services the editor calls. They act on the machine's one screen;
// drawing while a text screen is shown is error 5.

void setTextMode40();
void setTextMode80();
void setGraphicsMode();
void clearScreen();

void drawLine(int x1, int y1, int x2, int y2, Colour colour = Colour::Foreground);
void drawBox(int x1, int y1, int x2, int y2, Colour colour = Colour::Foreground);
void fillBox(int x1, int y1, int x2, int y2, Colour colour);
void drawEllipse(int cx, int cy, int radius, const EllipseOptions& options = {});
void floodFill(int x, int y, Colour paint = Colour::Foreground, Colour border = Colour::Foreground);
StampImage captureImage(int x1, int y1, int x2, int y2, std::size_t capacity);
void stampImage(int x, int y, const StampImage& image);

}  // namespace korvik
