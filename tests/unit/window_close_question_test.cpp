// The question a close with unsaved changes asks: a framed box in the middle
// of the frame with the question in the program's font, and the keys that
// answer it as the window maps them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/common/frame_render.h"
#include "host/common/key_mapping.h"
#include "host/window/close_question.h"
#include "host/window/sdl_keys.h"
#include "platform/raster/font.h"

namespace korvik {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
// A colour the question never draws, so that what it drew stands out.
constexpr std::uint32_t kUnderneath = 0x336699;

struct Frame {
  std::vector<std::uint32_t> pixels =
      std::vector<std::uint32_t>(static_cast<std::size_t>(kFramePixels), kUnderneath);
  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * kFrameWidth + x)];
  }
};

struct Box {
  int left = kFrameWidth;
  int top = kFrameHeight;
  int right = -1;
  int bottom = -1;
};

Box drawnArea(const Frame& frame) {
  Box box;
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      if (frame.at(x, y) == kUnderneath) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// Whether the question's characters stand in the font, white on black, with
// the top left of the first one at (left, top).
bool questionAt(const Frame& frame, int left, int top) {
  for (std::size_t i = 0; i < kCloseQuestion.size(); ++i) {
    const Glyph& glyph = glyphFor(static_cast<unsigned char>(kCloseQuestion[i]));
    for (int row = 0; row < 8; ++row) {
      for (int bit = 0; bit < 8; ++bit) {
        const bool ink = (glyph[static_cast<std::size_t>(row)] & (0x80 >> bit)) != 0;
        const int x = left + static_cast<int>(i) * 8 + bit;
        if (frame.at(x, top + row) != (ink ? kWhite : kBlack)) return false;
      }
    }
  }
  return true;
}

TEST(CloseQuestion, IsAFramedBoxInTheMiddleWithTheQuestionInside) {
  Frame frame;
  drawCloseQuestion(frame.pixels);
  const Box box = drawnArea(frame);
  ASSERT_LT(box.left, box.right);
  // In the middle of the 640 x 200 frame; everything around it untouched.
  EXPECT_EQ(box.left + box.right, kFrameWidth - 1);
  EXPECT_EQ(box.top + box.bottom, kFrameHeight - 1);
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      ASSERT_NE(frame.at(x, y), kUnderneath) << "a hole in the box at " << x << "," << y;
    }
  }

  // The frame line: white from the box's edge inwards, one to three pixels.
  int line = 0;
  while (line < 4 && frame.at(box.left + line, box.top + line) == kWhite) ++line;
  ASSERT_GE(line, 1);
  ASSERT_LE(line, 3) << "a solid block, not a frame";

  // The question, one row of text, somewhere inside the frame line.
  const int textWidth = static_cast<int>(kCloseQuestion.size()) * 8;
  std::optional<std::pair<int, int>> text;
  for (int y = box.top + line; y + 8 <= box.bottom - line + 1 && !text; ++y) {
    for (int x = box.left + line; x + textWidth <= box.right - line + 1 && !text; ++x) {
      if (questionAt(frame, x, y)) text = std::pair{x, y};
    }
  }
  ASSERT_TRUE(text.has_value()) << "the question is not written in the box";
  const auto [textLeft, textTop] = *text;

  // Every pixel: the frame line white, the text as its glyphs, the rest black.
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      const bool onLine = x < box.left + line || x > box.right - line || y < box.top + line ||
                          y > box.bottom - line;
      const bool inText =
          x >= textLeft && x < textLeft + textWidth && y >= textTop && y < textTop + 8;
      if (onLine) {
        EXPECT_EQ(frame.at(x, y), kWhite) << "the frame line at " << x << "," << y;
      } else if (!inText) {
        EXPECT_EQ(frame.at(x, y), kBlack) << "inside the frame at " << x << "," << y;
      }
    }
  }
  // A blank margin between the line and the text all round.
  EXPECT_GT(textLeft, box.left + line);
  EXPECT_LT(textLeft + textWidth - 1, box.right - line);
  EXPECT_GT(textTop, box.top + line);
  EXPECT_LT(textTop + 7, box.bottom - line);
}

TEST(CloseQuestion, YQuitsNAndEscGoBackEveryOtherKeyIsNoAnswer) {
  struct Case {
    const char* name;
    SDL_Keycode key;
    Uint16 modifiers;
    CloseAnswer answer;
  } cases[] = {
      {"y", SDLK_y, KMOD_NONE, CloseAnswer::Quit},
      {"Shift+Y", SDLK_y, KMOD_LSHIFT, CloseAnswer::Quit},
      {"n", SDLK_n, KMOD_NONE, CloseAnswer::Stay},
      {"Shift+N", SDLK_n, KMOD_LSHIFT, CloseAnswer::Stay},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, CloseAnswer::Stay},
      {"Enter", SDLK_RETURN, KMOD_NONE, CloseAnswer::None},
      {"x", SDLK_x, KMOD_NONE, CloseAnswer::None},
      {"Right", SDLK_RIGHT, KMOD_NONE, CloseAnswer::None},
  };
  for (const Case& c : cases) {
    // Letters come as text; the other keys as the key itself.
    std::optional<KeyString> key =
        keyStringForKey(keyFromSdl(c.key), modifiersFromSdl(c.modifiers));
    if (!key) {
      const char letter = static_cast<char>(c.key);
      const bool shift = (c.modifiers & KMOD_SHIFT) != 0;
      const std::vector<KeyString> typed =
          keyStringsForText(std::string(1, shift ? static_cast<char>(letter - 'a' + 'A') : letter));
      ASSERT_EQ(typed.size(), 1u) << c.name;
      key = typed.front();
    }
    EXPECT_EQ(closeAnswerFor(*key), c.answer) << c.name;
  }
}

}  // namespace
}  // namespace korvik
