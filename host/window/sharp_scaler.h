#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace korvik {

// Scaling that keeps every picture pixel visible and even ("sharp
// bilinear"): the picture is first enlarged by a whole number in each
// direction, each pixel becoming a block (nearest neighbour), and that
// enlargement is then averaged down to the final size, each output pixel
// taking the enlarged pixels it covers in proportion to the area covered.
// Edges stay sharp: a picture pixel's edge blends into at most one output
// pixel, so no row or column is dropped or doubled, and where the scale is a
// whole number every pixel becomes the same block with no blend at all.

// The whole-number enlargement for a source of `source` pixels shown on
// `target`: the smallest that is at least as large (1 when shrinking).
int integerPrescale(int source, int target);

// The weights are fractions of this.
constexpr int kWeightOne = 1 << 16;

struct AxisTap {
  int source = 0;
  int weight = 0;
};

// Along one direction: which source pixels each output pixel takes, and how
// much of each. The weights of an output pixel add up to kWeightOne.
class AxisSamples {
 public:
  AxisSamples(int source, int target);

  int source() const { return source_; }
  int target() const { return target_; }
  std::span<const AxisTap> tapsOf(int target) const;
  // The output pixels a source pixel shows in, first and last.
  int firstTargetOf(int source) const;
  int lastTargetOf(int source) const;

 private:
  int source_;
  int target_;
  std::vector<AxisTap> taps_;
  // Where each output pixel's taps start in taps_, one more at the end.
  std::vector<int> tapStart_;
};

// Scales 640 x 200 pictures of 0xRRGGBB to a frame of `width` x `height`.
// Keeps the picture's rows scaled across from one call to the next, so that
// a call for a few changed rows costs only those rows.
class SharpScaler {
 public:
  SharpScaler(int width, int height);

  int width() const { return columns_.target(); }
  int height() const { return rows_.target(); }

  struct RowSpan {
    int first = 0;
    int last = -1;
  };
  // Takes picture rows `firstRow` to `lastRow` of `picture` as changed and
  // writes every output row they show in to `out` (output row r at
  // out[r * pitch]); returns the output rows written. The first call must
  // take the whole picture.
  RowSpan update(std::span<const std::uint32_t> picture, int firstRow, int lastRow,
                 std::uint32_t* out, int pitch);

 private:
  // Picture row `source` scaled across into `row`.
  void scaleAcross(const std::uint32_t* source, std::uint32_t* row) const;

  AxisSamples columns_;
  AxisSamples rows_;
  // Every picture row scaled across: 200 rows of `width` pixels.
  std::vector<std::uint32_t> across_;
  // For each output column, the one picture column it shows whole, or -1
  // where it blends two or more: most columns are whole, and a plain copy.
  std::vector<int> wholeColumn_;
  // Where the width is a whole number of picture widths, how many output
  // columns each picture column becomes; otherwise 0.
  int columnRepeat_ = 0;
  // Where no output column takes more than two picture columns (any
  // enlargement), the two and the first one's share in 256ths.
  struct ColumnMix {
    int first = 0;
    int second = 0;
    std::uint32_t firstWeight = 256;
  };
  std::vector<ColumnMix> columnMix_;
};

}  // namespace korvik
