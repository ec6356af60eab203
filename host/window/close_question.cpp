/*
 * Draws the close question straight into a presented frame of 0xRRGGBB pixels, and reads a key as
 * its answer. drawCloseQuestion centres a white box with a black inside and writes the question in
 * the program's 8 x 8 font; closeAnswerFor stands apart and keeps no state.
 */
#include "host/window/close_question.h"

#include "host/common/frame_render.h"
#include "platform/raster/font.h"

namespace korvik {

namespace {

constexpr int kGlyphSize = 8;
// One blank cell of margin around the text inside the frame line.
constexpr int kMargin = 12;
constexpr std::uint32_t kInk = 0xFFFFFF;
constexpr std::uint32_t kPaper = 0x000000;

// Both corners are inclusive, and nothing is clipped, so the rectangle must lie inside the frame.
void fillRect(std::span<std::uint32_t> frame, int x1, int y1, int x2, int y2,
              std::uint32_t colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) frame[static_cast<std::size_t>(y * kFrameWidth + x)] = colour;
  }
}

void drawText(std::span<std::uint32_t> frame, int left, int top, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph& glyph = glyphFor(static_cast<unsigned char>(text[i]));
    for (int row = 0; row < kGlyphSize; ++row) {
      for (int bit = 0; bit < kGlyphSize; ++bit) {
        // Bit 7 of each glyph row is its leftmost pixel; every pixel of the cell is written, those
        // that are off as paper.
        const bool on = (glyph[static_cast<std::size_t>(row)] & (0x80 >> bit)) != 0;
        const int x = left + static_cast<int>(i) * kGlyphSize + bit;
        frame[static_cast<std::size_t>((top + row) * kFrameWidth + x)] = on ? kInk : kPaper;
      }
    }
  }
}

}  // namespace

void drawCloseQuestion(std::span<std::uint32_t> frame) {
  const int textWidth = static_cast<int>(kCloseQuestion.size()) * kGlyphSize;
  // For the 39-character question: 312 pixels of text, so left is 152 and right is 487; top is 84
  // and bottom is 115, a box of 336 x 32.
  const int left = (kFrameWidth - textWidth) / 2 - kMargin;
  const int right = (kFrameWidth + textWidth) / 2 + kMargin - 1;
  const int top = (kFrameHeight - kGlyphSize) / 2 - kMargin;
  const int bottom = (kFrameHeight + kGlyphSize) / 2 + kMargin - 1;
  fillRect(frame, left, top, right, bottom, kInk);
  // The inner fill stops two pixels short of each edge, so those two pixels of ink are the frame
  // line.
  fillRect(frame, left + 2, top + 2, right - 2, bottom - 2, kPaper);
  drawText(frame, left + kMargin, top + kMargin, kCloseQuestion);
}

CloseAnswer closeAnswerFor(const KeyString& key) {
  if (key == "Y" || key == "y") return CloseAnswer::Quit;
  // "\x1b" is the Esc key.
  if (key == "N" || key == "n" || key == "\x1b") return CloseAnswer::Stay;
  return CloseAnswer::None;
}

}  // namespace korvik
