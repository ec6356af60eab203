#pragma once

#include <span>
#include <variant>

#include "chart/symbol_kind.h"
#include "platform/raster/drawing.h"
#include "platform/raster/stamp_image.h"

namespace korvik {

// Every symbol is drawn inside this frame of the screen and captured from
// exactly it, so all nine images are 97 x 33 and image pixel (0,0) is screen
// pixel (16,4).
inline constexpr int kSymbolFrameLeft = 16;
inline constexpr int kSymbolFrameTop = 4;
inline constexpr int kSymbolFrameRight = 112;
inline constexpr int kSymbolFrameBottom = 36;

// The strokes a symbol is drawn with, in screen pixels inside the frame.
struct LineStroke {
  int x1, y1, x2, y2;
};
struct BoxStroke {
  int x1, y1, x2, y2;
};
struct EllipseStroke {
  int cx, cy, radius;
  EllipseOptions options;
};
using SymbolStroke = std::variant<LineStroke, BoxStroke, EllipseStroke>;

// The strokes of one of the nine drawable symbols, in the order they are
// drawn. A closed outline names both ends of each of its lines.
std::span<const SymbolStroke> symbolStrokes(SymbolKind kind);

// The symbol's 97 x 33 image, drawn with its strokes on a blank screen and
// captured from the frame: the same pixels the editor stamps.
const StampImage& symbolImage(SymbolKind kind);

}  // namespace korvik
