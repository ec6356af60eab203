#pragma once

#include "platform/graphics_screen.h"

namespace korvik {

// Lines longer across than down whose every row holds a short run of pixels:
// the diagonals, connectors and most slopes a chart is drawn with. Such a line
// is drawn a row at a time, with the first and last step of every row worked
// out directly from the row number for several rows at once, and each row's
// run written with one read-modify-write of a window of two or four bytes.
// The points are exactly those of forEachLinePoint.

// The longest run of pixels one row can take: nine pixels always lie within
// two bytes.
constexpr int kMaxShallowRun = 9;

// True when no row of a line with these lengths along x and y holds more than
// kMaxShallowRun pixels and the line is longer across than down.
constexpr bool isShallowLine(int lengthX, int lengthY) {
  return lengthY > 0 && lengthX >= lengthY && lengthX <= kMaxShallowRun * lengthY;
}

// Draws the line from (x1, y1) to (x2, y2), both on the screen and with
// isShallowLine lengths.
void drawShallowLine(GraphicsScreen& screen, int x1, int y1, int x2, int y2, Colour colour);

// The drawing comes in three builds: for processors with 512-bit vectors
// (sixteen rows at a time, read and written by gather and scatter), with
// 256-bit integer vectors, and for any processor. drawShallowLine takes the
// best the processor has; the tests hold each build to the same points.
enum class ShallowLineBuild { Portable, Avx2, Avx512 };
bool shallowLineBuildRuns(ShallowLineBuild build);
void drawShallowLine(GraphicsScreen& screen, int x1, int y1, int x2, int y2, Colour colour,
                     ShallowLineBuild build);

}  // namespace korvik
