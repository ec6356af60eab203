// The span fill. A pixel is "blocked" when it has the border colour or has
// already been painted. The screen is read 64 pixels at a time: a row is ten
// words (byte_words.h), the leftmost pixel of each its top bit, so finding the
// next blocked or free pixel is one count of leading or trailing zeros.
//
// Each pending seed carries a run of its row that was free when it was found
// and the span of the row it came from, so that a span is widened only beyond
// what is already known and the row it came from is scanned again only where
// the new span reaches past the old one.

#include <algorithm>
#include <bit>
#include <vector>

#include "platform/raster/byte_words.h"
#include "platform/raster/drawing.h"
#include "platform/raster/service_error.h"

namespace korvik {
namespace {

// Pending seeds beyond this are more working memory than the fill may use.
constexpr std::size_t kMaxPendingSeeds = 64 * 1024;
constexpr int kWordsPerRow = kRowBytes / 8;
constexpr int kNone = -1;

// Pixels x and to its right within x's word, as word bits.
std::uint64_t fromPixel(int x) {
  return ~std::uint64_t{0} >> (x & 63);
}
// Pixels x and to its left within x's word.
std::uint64_t throughPixel(int x) {
  return ~std::uint64_t{0} << (63 - (x & 63));
}

struct Seed {
  int y;
  int runLeft, runRight;  // free when found
  int fromY;              // the row it was found from; kNone for the first
  int fromLeft, fromRight;
};

// kBorderSet: the border colour is 1. kTrackPainted: the paint is not the
// border colour, so painted pixels stay fillable and a record of the painted
// ones stops the fill from coming back.
template <bool kBorderSet, bool kTrackPainted>
class SpanFill {
 public:
  explicit SpanFill(GraphicsScreen& screen) : screen_(screen) {
    if constexpr (kTrackPainted) painted_.emplace();
    pending_.reserve(256);
  }

  void run(int x, int y) {
    if (blockedWord(y, x >> 6) & fromPixel(x) & throughPixel(x)) return;
    push({y, x, x, kNone, 0, 0});
    while (!pending_.empty()) {
      const Seed seed = pending_.back();
      pending_.pop_back();
      const int y = seed.y;
      const int start = nextFree(y, seed.runLeft);
      if (start > seed.runRight) continue;  // painted since it was found
      const int left = lastBlockedBefore(y, start) + 1;
      const int right = nextBlocked(y, std::max<int>(start, seed.runRight)) - 1;
      paintSpan(y, left, right);
      const int onward = seed.fromY == kNone ? y + 1 : 2 * y - seed.fromY;
      const int back = seed.fromY == kNone ? y - 1 : seed.fromY;
      seedRow(onward, y, left, right);
      if (seed.fromY == kNone) {
        seedRow(back, y, left, right);
      } else {
        // The row it came from is filled under the old span already.
        if (left < seed.fromLeft) seedRow(back, y, left, seed.fromLeft - 1, left, right);
        if (right > seed.fromRight) seedRow(back, y, seed.fromRight + 1, right, left, right);
      }
    }
  }

 private:
  // The blocked pixels of a word, the leftmost on top.
  std::uint64_t blockedWord(int y, int word) const {
    std::uint64_t value = loadWord(screen_.row(y) + 8 * word);
    if constexpr (!kBorderSet) value = ~value;
    if constexpr (kTrackPainted) value |= loadWord(painted_->row(y) + 8 * word);
    return value;
  }

  // The first pixel at or right of x that is blocked; 640 when none is.
  int nextBlocked(int y, int x) const {
    if (x >= kScreenWidth) return kScreenWidth;
    int word = x >> 6;
    std::uint64_t bits = blockedWord(y, word) & fromPixel(x);
    while (bits == 0) {
      if (++word == kWordsPerRow) return kScreenWidth;
      bits = blockedWord(y, word);
    }
    return word * 64 + std::countl_zero(bits);
  }

  // The first pixel at or right of x that is free; 640 when none is.
  int nextFree(int y, int x) const {
    if (x >= kScreenWidth) return kScreenWidth;
    int word = x >> 6;
    std::uint64_t bits = ~blockedWord(y, word) & fromPixel(x);
    while (bits == 0) {
      if (++word == kWordsPerRow) return kScreenWidth;
      bits = ~blockedWord(y, word);
    }
    return word * 64 + std::countl_zero(bits);
  }

  // The nearest blocked pixel left of x; -1 when none is.
  int lastBlockedBefore(int y, int x) const {
    if (x <= 0) return -1;
    const int last = x - 1;
    int word = last >> 6;
    std::uint64_t bits = blockedWord(y, word) & throughPixel(last);
    while (bits == 0) {
      if (--word < 0) return -1;
      bits = blockedWord(y, word);
    }
    return word * 64 + 63 - std::countr_zero(bits);
  }

  void push(const Seed& seed) {
    if (pending_.size() >= kMaxPendingSeeds) throw ServiceError(error::OutOfMemory);
    pending_.push_back(seed);
  }

  void paintSpan(int y, int left, int right) {
    // With the paint the border colour, painting is the border colour's fill;
    // otherwise the paint is the other colour.
    constexpr bool kPaintSet = kTrackPainted ? !kBorderSet : kBorderSet;
    paintRun<kPaintSet>(screen_.row(y), left, right);
    if constexpr (kTrackPainted) paintRun<true>(painted_->row(y), left, right);
  }

  // Pixels left to right of the row, both included, take the paint: the
  // bytes at the ends in part, those between whole.
  template <bool kSet>
  static void paintRun(std::uint8_t* row, int left, int right) {
    const int first = left >> 3;
    const int last = right >> 3;
    const auto fromLeft = static_cast<std::uint8_t>(0xFF >> (left & 7));
    const auto throughRight = static_cast<std::uint8_t>(0xFF << (7 - (right & 7)));
    if (first == last) {
      paintByte<kSet>(row[first], fromLeft & throughRight);
      return;
    }
    paintByte<kSet>(row[first], fromLeft);
    std::fill(row + first + 1, row + last, kSet ? 0xFF : 0x00);
    paintByte<kSet>(row[last], throughRight);
  }

  template <bool kSet>
  static void paintByte(std::uint8_t& byte, std::uint8_t mask) {
    byte = static_cast<std::uint8_t>(kSet ? (byte | mask) : (byte & ~mask));
  }

  // A seed for every run of free pixels of row y between left and right,
  // found from row fromY whose span is fromLeft..fromRight.
  void seedRow(int y, int fromY, int left, int right) {
    seedRow(y, fromY, left, right, left, right);
  }
  void seedRow(int y, int fromY, int left, int right, int fromLeft, int fromRight) {
    if (y < 0 || y >= kScreenHeight) return;
    int x = nextFree(y, left);
    while (x <= right) {
      const int end = nextBlocked(y, x) - 1;
      push({y, x, std::min(end, right), fromY, fromLeft, fromRight});
      if (end >= right) return;
      x = nextFree(y, end + 2);
    }
  }

  GraphicsScreen& screen_;
  std::optional<GraphicsScreen> painted_;
  std::vector<Seed> pending_;
};

}  // namespace

void floodFill(GraphicsScreen& screen, int x, int y, Colour paint, Colour border) {
  x = std::clamp(x, 0, kScreenWidth - 1);
  y = std::clamp(y, 0, kScreenHeight - 1);
  const bool borderSet = border == Colour::Foreground;
  if (paint == border) {
    if (borderSet) {
      SpanFill<true, false>(screen).run(x, y);
    } else {
      SpanFill<false, false>(screen).run(x, y);
    }
  } else if (borderSet) {
    SpanFill<true, true>(screen).run(x, y);
  } else {
    SpanFill<false, true>(screen).run(x, y);
  }
}

}  // namespace korvik
