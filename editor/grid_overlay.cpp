#include "editor/grid_overlay.h"

#include <array>
#include <vector>

#include "editor/editor.h"

namespace korvik {

namespace {

// The borders between the placement cells: vertical lines over the full
// height, horizontal lines from the first column's symbols to the right edge.
constexpr std::array<int, 4> kVerticalLineX = {199, 311, 423, 535};
constexpr std::array<int, 4> kHorizontalLineY = {39, 79, 119, 159};
constexpr int kHorizontalLineLeft = 96;

// Every pixel of the grid's lines, row by row. The lines are laid on top of
// each other by exclusive-or, as the overlay has always been stamped, so the
// sixteen crossings are no part of it and stay as the drawing has them.
// Worked out once and kept with the line images.
const std::vector<Point>& gridLinePixels(StampLibrary& library) {
  if (!library.gridPixels.empty()) return library.gridPixels;
  GraphicsScreen lines;
  for (std::size_t line = 0; line < kVerticalLineX.size(); ++line) {
    stampImage(lines, kVerticalLineX[line], 0, library.gridVLineImage);
    stampImage(lines, kHorizontalLineLeft, kHorizontalLineY[line], library.gridHLineImage);
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (lines.pixel(x, y)) library.gridPixels.push_back(Point{x, y});
    }
  }
  return library.gridPixels;
}

bool onVerticalLine(const Point& p) {
  for (const int x : kVerticalLineX) {
    if (p.x == x) return true;
  }
  return false;
}

// Turns over the chosen grid pixels: those on the vertical lines in one
// stamp, those on the horizontal lines in another.
void invertGridPixels(Editor& editor, const std::vector<Point>& pixels,
                      const std::vector<bool>& chosen) {
  GraphicsScreen vertical;
  GraphicsScreen horizontal;
  bool anyVertical = false;
  bool anyHorizontal = false;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (!chosen[i]) continue;
    const bool onVertical = onVerticalLine(pixels[i]);
    (onVertical ? vertical : horizontal).setPixel(pixels[i].x, pixels[i].y, Colour::Foreground);
    (onVertical ? anyVertical : anyHorizontal) = true;
  }
  const int right = kScreenWidth - 1;
  const int bottom = kScreenHeight - 1;
  if (anyVertical) {
    editor.door.stampImage(CallSite::GridVLineStamp, 0, 0,
                           captureImage(vertical, 0, 0, right, bottom, kWholeScreenImageBytes));
  }
  if (anyHorizontal) {
    editor.door.stampImage(CallSite::GridHLineStamp, 0, 0,
                           captureImage(horizontal, 0, 0, right, bottom, kWholeScreenImageBytes));
  }
}

// The overlay's own pixels that are lit now.
std::vector<bool> ownPixelsLit(const Editor& editor, const std::vector<Point>& pixels) {
  const std::vector<bool>& own = editor.state.gridOwnPixels;
  std::vector<bool> lit(pixels.size(), false);
  for (std::size_t i = 0; i < pixels.size() && i < own.size(); ++i) {
    lit[i] = own[i] && editor.door.screen().pixel(pixels[i].x, pixels[i].y);
  }
  return lit;
}

void showGrid(Editor& editor, const std::vector<Point>& pixels) {
  std::vector<bool>& own = editor.state.gridOwnPixels;
  own.assign(pixels.size(), false);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    own[i] = !editor.door.screen().pixel(pixels[i].x, pixels[i].y);
  }
  invertGridPixels(editor, pixels, own);
}

void hideGrid(Editor& editor, const std::vector<Point>& pixels) {
  invertGridPixels(editor, pixels, ownPixelsLit(editor, pixels));
  editor.state.gridOwnPixels.clear();
}

}  // namespace

void toggleGridOverlay(Editor& editor) {
  const std::vector<Point>& pixels = gridLinePixels(editor.stamps);
  if (editor.state.gridMode) {
    hideGrid(editor, pixels);
  } else {
    showGrid(editor, pixels);
  }
  editor.state.gridMode = !editor.state.gridMode;
}

void drawBesideGrid(Editor& editor, const std::function<void()>& draw) {
  if (!editor.state.gridMode) {
    draw();
    return;
  }
  const std::vector<Point>& pixels = gridLinePixels(editor.stamps);
  invertGridPixels(editor, pixels, ownPixelsLit(editor, pixels));
  draw();
  // What the step lit is the drawing's now; the overlay shows again over the rest.
  std::vector<bool>& own = editor.state.gridOwnPixels;
  for (std::size_t i = 0; i < pixels.size() && i < own.size(); ++i) {
    if (own[i] && editor.door.screen().pixel(pixels[i].x, pixels[i].y)) own[i] = false;
  }
  own.resize(pixels.size(), false);
  invertGridPixels(editor, pixels, own);
}

}  // namespace korvik
