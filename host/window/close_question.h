#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/machine/host.h"

namespace korvik {

// The question a close with unsaved changes asks, drawn by the window over
// the presented frame in the program's own 8 x 8 font; the program's screen
// is not touched.
constexpr std::string_view kCloseQuestion = "QUIT WITHOUT SAVING THE DRAWING ? (Y/N)";

// Draws the framed question in the middle of a 640 x 200 frame of 0xRRGGBB.
void drawCloseQuestion(std::span<std::uint32_t> frame);

enum class CloseAnswer { Quit, Stay, None };
// What a key means to the question: Y quits, N or Esc goes back to the
// drawing, any other key is no answer.
CloseAnswer closeAnswerFor(const KeyString& key);

}  // namespace korvik
