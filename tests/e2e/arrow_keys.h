#pragma once

// The key that ends the title screen and the cursor keys that steer the
// arrow, shared by the end-to-end tests' key scripts.

#include <stdexcept>
#include <string>
#include <string_view>

namespace korvik::e2e {

// The arrow starts at (64, 84) and each cursor key moves it by 8 pixels, so
// it only ever stands at x 8, 16, ..., 616 and y 4, 12, ..., 188.
inline constexpr int kArrowStartX = 64;
inline constexpr int kArrowStartY = 84;

// The key that ends the title screen.
inline constexpr std::string_view kPastTitle = "<ENTER>";

// The keys that take the arrow from (x, y) to (toX, toY); x and y follow it.
// A place the arrow never stands at is a mistake in the test.
inline std::string arrowKeys(int& x, int& y, int toX, int toY) {
  if (toX % 8 != 0 || toY % 8 != 4 || toX < 8 || toX > 616 || toY < 4 || toY > 188) {
    throw std::invalid_argument("the arrow never stands at (" + std::to_string(toX) + ", " +
                                std::to_string(toY) + ")");
  }
  std::string keys;
  for (; x < toX; x += 8) keys += "<RIGHT>";
  for (; x > toX; x -= 8) keys += "<LEFT>";
  for (; y < toY; y += 8) keys += "<DOWN>";
  for (; y > toY; y -= 8) keys += "<UP>";
  return keys;
}

}  // namespace korvik::e2e
