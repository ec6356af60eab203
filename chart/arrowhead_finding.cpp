// An arrowhead is a filled wedge at a line's end on a symbol: looked at in
// slices across the line, from the pixel nearest the symbol outwards, a few
// slices two or more pixels wide (at least one three wide), filled and
// centred on the line, and then the line alone or the line turning a
// corner. Which way the wedge widens
// is not asked: the editor's connectors point into their target, but a
// wedge widest on the outline shows a direction just as well.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "chart/reading_steps.h"

namespace korvik::reading {
namespace {

// How far from the tip the wedge may start (a horizontal arrowhead runs one
// pixel tall for its first three columns), how long it may be, and how
// far out and how wide across the line the slices are looked at.
constexpr int kWedgeStartLimit = 6;
constexpr int kLongestWedge = 12;
constexpr int kSliceHalfWidth = 6;
constexpr int kSlicesLookedAt = 16;

class ArrowheadFinder {
 public:
  ArrowheadFinder(std::span<const int> pixels, const std::vector<int>& owner, int id)
      : pixels_(pixels), owner_(owner), id_(id) {}

  // The filled wedge the component ends in on the symbol's frame, if any.
  std::optional<Wedge> arrowheadAt(const Frame& frame) const {
    const int tip = tipNear(frame);
    if (tip < 0) return std::nullopt;
    const int tx = tip % kScreenWidth;
    const int ty = tip / kScreenWidth;
    // The line comes from the side where most of the pixels right by the
    // tip lie: looked at farther, a connector that bends right behind its
    // arrowhead would seem to come from the way it turns.
    long sumX = 0;
    long sumY = 0;
    for (int at : pixels_) {
      const int dx = at % kScreenWidth - tx;
      const int dy = at / kScreenWidth - ty;
      if (std::abs(dx) <= kSliceHalfWidth && std::abs(dy) <= kSliceHalfWidth) {
        sumX += dx;
        sumY += dy;
      }
    }
    const bool across = std::labs(sumX) >= std::labs(sumY);
    const int step = (across ? sumX : sumY) >= 0 ? 1 : -1;
    std::vector<Slice> slices;
    for (int k = 0; k < kSlicesLookedAt; ++k) {
      slices.push_back(across ? slice(tx + step * k, ty, false) : slice(tx, ty + step * k, true));
    }
    const std::optional<std::pair<int, int>> wedge = wedgeSlices(slices);
    if (!wedge) return std::nullopt;
    // The wedge's rectangle: along the line from its first to its last
    // slice, across it as wide as the half-width looked at.
    const int a = step * wedge->first;
    const int b = step * wedge->second;
    Wedge found{wedge->first, 0, 0, 0, 0};
    if (across) {
      found = {wedge->first, tx + std::min(a, b), ty - kSliceHalfWidth, tx + std::max(a, b),
               ty + kSliceHalfWidth};
    } else {
      found = {wedge->first, tx - kSliceHalfWidth, ty + std::min(a, b), tx + kSliceHalfWidth,
               ty + std::max(a, b)};
    }
    return found;
  }

 private:
  struct Slice {
    int count = 0;
    int low = 0;
    int high = 0;
    bool filled() const { return count == high - low + 1; }
    double centre() const { return (low + high) / 2.0; }
  };

  bool owned(int x, int y) const {
    return GraphicsScreen::onScreen(x, y) &&
           owner_[static_cast<std::size_t>(PixelMap::index(x, y))] == id_;
  }

  // The line's pixel within reach of the frame that lies deepest towards
  // its middle (the frame counted as a square).
  int tipNear(const Frame& frame) const {
    const double cx = (frame.left + frame.right) / 2.0;
    const double cy = (frame.top + frame.bottom) / 2.0;
    const double sx = (frame.right - frame.left) / 2.0;
    const double sy = (frame.bottom - frame.top) / 2.0;
    int best = -1;
    double nearest = std::numeric_limits<double>::max();
    for (int at : pixels_) {
      const int x = at % kScreenWidth;
      const int y = at / kScreenWidth;
      if (!within(frame, kTouchMargin, x, y)) continue;
      const double distance = std::hypot((x - cx) / sx, (y - cy) / sy);
      if (distance < nearest) {
        nearest = distance;
        best = at;
      }
    }
    return best;
  }

  // The line's pixels across the way it comes, through (x, y).
  Slice slice(int x, int y, bool horizontal) const {
    Slice s;
    for (int d = -kSliceHalfWidth; d <= kSliceHalfWidth; ++d) {
      const int px = horizontal ? x + d : x;
      const int py = horizontal ? y : y + d;
      if (!owned(px, py)) continue;
      if (s.count == 0) s.low = d;
      s.high = d;
      ++s.count;
    }
    return s;
  }

  // A slice that runs from the line's axis out to one side only: the line
  // turning a corner, not a wedge centred on it.
  static bool turnsAway(const Slice& s, double axis) {
    const auto middle = static_cast<int>(std::lround(axis));
    return s.filled() && (s.low == middle || s.high == middle) &&
           std::max(middle - s.low, s.high - middle) >= 3;
  }

  // Slices from the tip outwards: a few thin ones at most, then two to
  // twelve filled ones, at least one three wide, all centred on the line,
  // then a slice of the line alone.
  // The first and last slice of the wedge, if the slices show one.
  static std::optional<std::pair<int, int>> wedgeSlices(const std::vector<Slice>& slices) {
    std::size_t k = 0;
    while (k < slices.size() && slices[k].count < 2) ++k;
    if (k > kWedgeStartLimit || k >= slices.size()) return std::nullopt;
    const std::size_t start = k;
    const double wedgeAxis = slices[start].centre();
    int widest = 0;
    while (k < slices.size() && slices[k].count >= 2) {
      if (!slices[k].filled()) return std::nullopt;
      if (k > start && turnsAway(slices[k], wedgeAxis)) break;
      widest = std::max(widest, slices[k].count);
      ++k;
    }
    const std::size_t length = k - start;
    if (length < 2 || length > kLongestWedge || widest < 3 || k + 1 > slices.size()) {
      return std::nullopt;
    }
    // Behind the wedge, one slice of the line alone, or the line turning
    // away right behind it: a connector that loops back bends there.
    double axis = wedgeAxis;
    if (slices[k].count == 1) {
      axis = slices[k].centre();
    } else if (!turnsAway(slices[k], wedgeAxis)) {
      return std::nullopt;
    }
    for (std::size_t i = start; i < k; ++i) {
      if (std::abs(slices[i].centre() - axis) > 1.5) return std::nullopt;
    }
    return std::pair<int, int>(static_cast<int>(start), static_cast<int>(k) - 1);
  }

  std::span<const int> pixels_;
  const std::vector<int>& owner_;
  int id_;
};

}  // namespace

bool sameWedge(const Wedge& a, const Wedge& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

std::optional<Wedge> arrowheadAt(std::span<const int> pixels, const std::vector<int>& owner, int id,
                                 const Frame& frame) {
  return ArrowheadFinder(pixels, owner, id).arrowheadAt(frame);
}

}  // namespace korvik::reading
