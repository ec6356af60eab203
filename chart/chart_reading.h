#pragma once

#include <cstdint>
#include <span>

#include "chart/chart.h"
#include "platform/raster/graphics_screen.h"

namespace korvik {

// Reads the chart a picture shows. Everything in a chart is drawn by rules
// this program owns (symbols stamped at snap positions, labels in 8 x 8 text
// cells, lines of one pixel), so it can be read back; what follows none of
// the rules is reported as other marks, never guessed into a symbol.
//
// - A label is a run of text cells that each show exactly the glyph of a
//   printable ASCII character (a grid overlay line through a cell may add its
//   own pixels), with single blank cells between words, holding at least one
//   letter or digit; only cells from x 80 on count. A cell that a symbol's
//   outline crosses shows the glyph inside the outline only, as a label in
//   a symbol is written.
// - A symbol is found in a placement cell when at least half of its image's
//   pixels lie outside label cells, at least 90 % of those are lit, and at
//   most 10 % of the pixels just around its outline (one pixel inside and
//   outside) are lit. The best of the nine wins.
// - What is left lit is traced as 8-connected lines. A thin line that reaches
//   into two or more symbols' frames joins them; a filled wedge at its end on
//   a symbol is an arrowhead and gives the direction. A thin straight line
//   that joins fewer is a free line. Anything else is another mark.
//
// Any picture gives a chart; the time and memory taken are bounded by the
// screen's size.
Chart readChart(const GraphicsScreen& screen);
// The same from a picture file's data bytes (the video buffer, 16,384 bytes;
// fewer leave the rest of the screen dark, more are not looked at).
Chart readChart(std::span<const std::uint8_t> pictureData);

}  // namespace korvik
