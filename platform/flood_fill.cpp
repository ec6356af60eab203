// The span fill. A pixel is "blocked" when it has the border colour or has
// already been painted. Spans are found and painted a byte at a time where
// whole bytes are free, which keeps the fill of a large empty area close to
// the cost of clearing it.

#include <algorithm>
#include <vector>

#include "platform/drawing.h"
#include "platform/service_error.h"

namespace korvik {
namespace {

// Pending seeds beyond this are more working memory than the fill may use.
constexpr std::size_t kMaxPendingSeeds = 64 * 1024;

struct Seed {
  std::int16_t x;
  std::int16_t y;
};

class SpanFill {
 public:
  SpanFill(GraphicsScreen& screen, Colour paint, Colour border)
      : screen_(screen), paint_(paint), borderIsSet_(border == Colour::Foreground) {
    // When the paint is not the border colour, painted pixels stay fillable,
    // so a record of the painted ones stops the fill from coming back.
    if (paint != border) painted_.emplace();
  }

  void run(int x, int y) {
    if (blocked(x, y)) return;
    push(x, y);
    while (!pending_.empty()) {
      const Seed seed = pending_.back();
      pending_.pop_back();
      if (blocked(seed.x, seed.y)) continue;
      int left = seed.x;
      int right = seed.x;
      while (left > 0 && !blocked(left - 1, seed.y)) {
        if ((left & 7) == 0 && left >= 8 && blockedBits(seed.y, (left >> 3) - 1) == 0) {
          left -= 8;
        } else {
          --left;
        }
      }
      while (right < kScreenWidth - 1 && !blocked(right + 1, seed.y)) {
        if ((right & 7) == 7 && right + 8 < kScreenWidth &&
            blockedBits(seed.y, (right >> 3) + 1) == 0) {
          right += 8;
        } else {
          ++right;
        }
      }
      paintSpan(seed.y, left, right);
      if (seed.y > 0) seedRow(seed.y - 1, left, right);
      if (seed.y < kScreenHeight - 1) seedRow(seed.y + 1, left, right);
    }
  }

 private:
  std::uint8_t blockedBits(int y, int byteIndex) const {
    const std::uint8_t value = screen_.row(y)[byteIndex];
    std::uint8_t bits = borderIsSet_ ? value : static_cast<std::uint8_t>(~value);
    if (painted_) bits |= painted_->row(y)[byteIndex];
    return bits;
  }
  bool blocked(int x, int y) const { return (blockedBits(y, x >> 3) >> (7 - (x & 7))) & 1; }

  void push(int x, int y) {
    if (pending_.size() >= kMaxPendingSeeds) raiseServiceError(error::OutOfMemory);
    pending_.push_back({static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
  }

  void paintSpan(int y, int left, int right) {
    fillBox(screen_, left, y, right, y, paint_);
    if (painted_) fillBox(*painted_, left, y, right, y, Colour::Foreground);
  }

  // One seed for every run of free pixels of row y between left and right.
  void seedRow(int y, int left, int right) {
    int x = left;
    while (x <= right) {
      // Skip blocked pixels, whole bytes at a time.
      while (x <= right && blocked(x, y)) {
        if ((x & 7) == 0 && x + 7 <= right && blockedBits(y, x >> 3) == 0xFF) {
          x += 8;
        } else {
          ++x;
        }
      }
      if (x > right) return;
      push(x, y);
      // Skip the free run the seed stands for.
      while (x <= right && !blocked(x, y)) {
        if ((x & 7) == 0 && x + 7 <= right && blockedBits(y, x >> 3) == 0) {
          x += 8;
        } else {
          ++x;
        }
      }
    }
  }

  GraphicsScreen& screen_;
  Colour paint_;
  bool borderIsSet_;
  std::optional<GraphicsScreen> painted_;
  std::vector<Seed> pending_;
};

}  // namespace

void floodFill(GraphicsScreen& screen, int x, int y, Colour paint, Colour border) {
  x = std::clamp(x, 0, kScreenWidth - 1);
  y = std::clamp(y, 0, kScreenHeight - 1);
  SpanFill(screen, paint, border).run(x, y);
}

}  // namespace korvik
