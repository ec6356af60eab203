#pragma once

#include "platform/graphics_screen.h"

namespace korvik {

// Shallow lines on processors with 512-bit vectors: sixteen rows at a time,
// planned and written in registers. Each block of rows is read with one gather
// and written with one scatter of 32-bit windows; the rows of a block never
// share a byte, so no window is written over another.

// True when this processor (and this build of the program) can run it.
bool shallowLineAvx512Runs();

// As drawShallowLine; only called when shallowLineAvx512Runs().
void drawShallowLineAvx512(GraphicsScreen& screen, int x1, int y1, int x2, int y2, Colour colour);

}  // namespace korvik
