/*
 * Defines each drawable symbol as a table of line, box and ellipse strokes in screen coordinates
 * inside the symbol frame. Its bitmap comes from drawing those strokes on a scratch screen and
 * capturing the frame. symbolStrokes maps a kind to its table, and symbolImage builds all nine
 * images on its first call and then serves them by kind. The images are therefore exactly what the
 * raster routines draw from these tables, so changing a stroke changes the image both the editor
 * and the reader use.
 */
#include "chart/symbol_shapes.h"

#include <array>
#include <cstddef>
#include <memory>

#include "chart/placement_cells.h"
#include "platform/raster/raster.h"

namespace korvik {

namespace {

// Shared by the full right ellipse and the left half-arc, so both ends of the cylinder have the
// same shape.
constexpr double kDiskAspect = 2.0;

const SymbolStroke kProc[] = {BoxStroke{16, 4, 112, 36}};
// Clockwise from the bottom-left corner; the base rises from y 36 at x 48 to y 28 at x 80 and runs
// level to the right edge.
const SymbolStroke kDoc[] = {LineStroke{16, 36, 16, 4},   LineStroke{16, 4, 112, 4},
                             LineStroke{112, 4, 112, 28}, LineStroke{112, 28, 80, 28},
                             LineStroke{80, 28, 48, 36},  LineStroke{48, 36, 16, 36}};
// A diamond whose corners are the midpoints of the frame's sides: (16,20), (64,4), (112,20),
// (64,36).
const SymbolStroke kDesc[] = {LineStroke{16, 20, 64, 4}, LineStroke{64, 4, 112, 20},
                              LineStroke{112, 20, 64, 36}, LineStroke{64, 36, 16, 20}};
// Narrower than the frame: the capture keeps the blank columns on both sides.
const SymbolStroke kAux[] = {BoxStroke{26, 4, 100, 36}};
// A lying cylinder: the full end on the right, the near half on the left.
const SymbolStroke kDisk[] = {
    EllipseStroke{104, 20, 16, EllipseOptions{.aspect = kDiskAspect}},
    EllipseStroke{25, 20, 16,
                  EllipseOptions{.arc = Arc{0.5 * kPi, 1.5 * kPi}, .aspect = kDiskAspect}},
    LineStroke{26, 4, 100, 4}, LineStroke{26, 36, 100, 36}};
// A parallelogram: the top edge is shifted 14 pixels right of the bottom edge.
const SymbolStroke kIpop[] = {LineStroke{30, 4, 112, 4}, LineStroke{16, 36, 98, 36},
                              LineStroke{30, 4, 16, 36}, LineStroke{112, 4, 98, 36}};
const SymbolStroke kPrep[] = {LineStroke{16, 20, 40, 4},  LineStroke{40, 4, 88, 4},
                              LineStroke{88, 4, 112, 20}, LineStroke{112, 20, 88, 36},
                              LineStroke{88, 36, 40, 36}, LineStroke{40, 36, 16, 20}};
// The default aspect: the disk's aspect does not carry over.
const SymbolStroke kTape[] = {EllipseStroke{64, 20, 39, EllipseOptions{}},
                              LineStroke{64, 36, 112, 36}, LineStroke{84, 35, 112, 35}};
// The top edge slants from y 12 on the left to y 4 on the right.
const SymbolStroke kTerm[] = {LineStroke{16, 12, 112, 4}, LineStroke{112, 4, 112, 36},
                              LineStroke{112, 36, 16, 36}, LineStroke{16, 36, 16, 12}};

// The else branch takes the one alternative left after lines and boxes.
void drawStroke(GraphicsScreen& screen, const SymbolStroke& stroke) {
  if (const auto* line = std::get_if<LineStroke>(&stroke)) {
    drawLine(screen, line->x1, line->y1, line->x2, line->y2);
  } else if (const auto* box = std::get_if<BoxStroke>(&stroke)) {
    drawBox(screen, box->x1, box->y1, box->x2, box->y2);
  } else {
    const auto& ellipse = std::get<EllipseStroke>(stroke);
    drawEllipse(screen, ellipse.cx, ellipse.cy, ellipse.radius, ellipse.options);
  }
}

std::array<StampImage, kDrawableSymbolCount> drawAllImages() {
  std::array<StampImage, kDrawableSymbolCount> images;
  auto screen = std::make_unique<GraphicsScreen>();
  for (int i = 0; i < kDrawableSymbolCount; ++i) {
    // Cleared for each symbol so that no pixels of the one before reach its capture.
    screen->clear();
    for (const SymbolStroke& stroke : symbolStrokes(static_cast<SymbolKind>(i))) {
      drawStroke(*screen, stroke);
    }
    // The frame is inclusive: 112 - 16 + 1 = 97 columns and 36 - 4 + 1 = 33 rows, the stamp size.
    images[static_cast<std::size_t>(i)] =
        captureImage(*screen, kSymbolFrameLeft, kSymbolFrameTop, kSymbolFrameRight,
                     kSymbolFrameBottom, StampImage::bytesNeededFor(kSymbolWidth, kSymbolHeight));
  }
  return images;
}

}  // namespace

std::span<const SymbolStroke> symbolStrokes(SymbolKind kind) {
  switch (kind) {
    case SymbolKind::PROC:
      return kProc;
    case SymbolKind::DOC:
      return kDoc;
    case SymbolKind::DESC:
      return kDesc;
    case SymbolKind::AUX:
      return kAux;
    case SymbolKind::DISK:
      return kDisk;
    case SymbolKind::IPOP:
      return kIpop;
    case SymbolKind::PREP:
      return kPrep;
    case SymbolKind::TAPE:
      return kTape;
    case SymbolKind::TERM:
      return kTerm;
    case SymbolKind::CLEAR:
      // The eraser has no strokes, so it gets an empty span.
      break;
  }
  return {};
}

const StampImage& symbolImage(SymbolKind kind) {
  // A function-local static, so the images are drawn once, on the first call.
  static const std::array<StampImage, kDrawableSymbolCount> images = drawAllImages();
  return images[static_cast<std::size_t>(kind)];
}

}  // namespace korvik
