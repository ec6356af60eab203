#include "host/window/sharp_scaler.h"

#include <algorithm>
#include <cstring>

#include "host/common/frame_render.h"

namespace korvik {
namespace {

std::uint32_t blend(std::span<const AxisTap> taps, const std::uint32_t* pixels, int stride) {
  std::uint32_t red = kWeightOne / 2;
  std::uint32_t green = kWeightOne / 2;
  std::uint32_t blue = kWeightOne / 2;
  for (const AxisTap& tap : taps) {
    const std::uint32_t colour = pixels[static_cast<std::size_t>(tap.source) * stride];
    const auto weight = static_cast<std::uint32_t>(tap.weight);
    red += ((colour >> 16) & 0xFF) * weight;
    green += ((colour >> 8) & 0xFF) * weight;
    blue += (colour & 0xFF) * weight;
  }
  return ((red >> 16) << 16) | ((green >> 16) << 8) | (blue >> 16);
}

// Two rows mixed in proportion, the common case of a row edge that falls
// inside an output row. Each byte of a pixel is mixed on its own with
// weights in 256ths, which keeps every product within 16 bits: a plain loop
// the compiler can widen to many bytes at a time.
void blendRows(const std::uint32_t* first, const std::uint32_t* second, std::uint32_t firstWeight,
               std::uint32_t* out, int width) {
  const auto a = static_cast<std::uint16_t>((firstWeight + 128) >> 8);
  const auto b = static_cast<std::uint16_t>(256 - a);
  const auto* p = reinterpret_cast<const std::uint8_t*>(first);
  const auto* q = reinterpret_cast<const std::uint8_t*>(second);
  auto* o = reinterpret_cast<std::uint8_t*>(out);
  const int bytes = width * 4;
  for (int i = 0; i < bytes; ++i) {
    o[i] = static_cast<std::uint8_t>(
        static_cast<std::uint16_t>(static_cast<std::uint16_t>(p[i] * a) +
                                   static_cast<std::uint16_t>(q[i] * b) + 128) >>
        8);
  }
}

// Two pixels mixed in 256ths: red and blue side by side in one word, green
// (and the unused top byte) in another, each share within its 16 bits.
std::uint32_t mixPixels(std::uint32_t first, std::uint32_t second, std::uint32_t firstWeight) {
  const std::uint32_t secondWeight = 256 - firstWeight;
  const std::uint32_t redBlue =
      (((first & 0xFF00FF) * firstWeight + (second & 0xFF00FF) * secondWeight + 0x800080) >> 8) &
      0xFF00FF;
  const std::uint32_t green = ((((first >> 8) & 0xFF00FF) * firstWeight +
                                ((second >> 8) & 0xFF00FF) * secondWeight + 0x800080) &
                               0xFF00FF00);
  return redBlue | green;
}

}  // namespace

int integerPrescale(int source, int target) {
  if (source <= 0 || target <= source) return 1;
  return (target + source - 1) / source;
}

AxisSamples::AxisSamples(int source, int target)
    : source_(std::max(source, 1)), target_(std::max(target, 1)) {
  // Lengths in units of 1 / target of an enlarged pixel: output pixel j
  // covers [j * enlarged, (j + 1) * enlarged) of the enlargement, source
  // pixel s covers [s * prescale * target, (s + 1) * prescale * target).
  const long long prescale = integerPrescale(source_, target_);
  const long long enlarged = source_ * prescale;
  const long long sourceLength = prescale * target_;
  tapStart_.reserve(static_cast<std::size_t>(target_) + 1);
  for (long long j = 0; j < target_; ++j) {
    tapStart_.push_back(static_cast<int>(taps_.size()));
    const long long begin = j * enlarged;
    const long long end = begin + enlarged;
    const std::size_t first = taps_.size();
    int total = 0;
    for (long long s = begin / sourceLength; s < source_ && s * sourceLength < end; ++s) {
      const long long covered =
          std::min(end, (s + 1) * sourceLength) - std::max(begin, s * sourceLength);
      if (covered <= 0) continue;
      const int weight = static_cast<int>((covered * kWeightOne + enlarged / 2) / enlarged);
      taps_.push_back(AxisTap{static_cast<int>(s), weight});
      total += weight;
    }
    // Rounding may leave the sum a little off: the largest share takes the
    // difference, so that a plain colour stays exactly that colour.
    auto largest =
        std::max_element(taps_.begin() + static_cast<std::ptrdiff_t>(first), taps_.end(),
                         [](const AxisTap& a, const AxisTap& b) { return a.weight < b.weight; });
    largest->weight += kWeightOne - total;
  }
  tapStart_.push_back(static_cast<int>(taps_.size()));
}

std::span<const AxisTap> AxisSamples::tapsOf(int target) const {
  const auto begin = static_cast<std::size_t>(tapStart_[static_cast<std::size_t>(target)]);
  const auto end = static_cast<std::size_t>(tapStart_[static_cast<std::size_t>(target) + 1]);
  return std::span<const AxisTap>(taps_).subspan(begin, end - begin);
}

int AxisSamples::firstTargetOf(int source) const {
  // Source pixel s starts at s * target / source output pixels.
  return static_cast<int>(static_cast<long long>(source) * target_ / source_);
}

int AxisSamples::lastTargetOf(int source) const {
  const long long end = static_cast<long long>(source + 1) * target_;
  return static_cast<int>((end + source_ - 1) / source_) - 1;
}

SharpScaler::SharpScaler(int width, int height)
    : columns_(kFrameWidth, width),
      rows_(kFrameHeight, height),
      across_(static_cast<std::size_t>(kFrameHeight) * columns_.target()),
      wholeColumn_(static_cast<std::size_t>(columns_.target()), -1) {
  bool twoAtMost = true;
  for (int x = 0; x < columns_.target(); ++x) {
    const std::span<const AxisTap> taps = columns_.tapsOf(x);
    if (taps.size() == 1) wholeColumn_[static_cast<std::size_t>(x)] = taps[0].source;
    twoAtMost = twoAtMost && taps.size() <= 2;
  }
  if (columns_.target() % kFrameWidth == 0) {
    columnRepeat_ = columns_.target() / kFrameWidth;
  } else if (twoAtMost) {
    for (int x = 0; x < columns_.target(); ++x) {
      const std::span<const AxisTap> taps = columns_.tapsOf(x);
      const std::uint32_t firstWeight = (static_cast<std::uint32_t>(taps[0].weight) + 128) >> 8;
      columnMix_.push_back(ColumnMix{taps[0].source, taps.back().source, firstWeight});
    }
  }
}

void SharpScaler::scaleAcross(const std::uint32_t* source, std::uint32_t* row) const {
  const int width = columns_.target();
  if (columnRepeat_ == 2) {
    // The default window's case, written out so that it runs as a plain copy.
    for (int x = 0; x < kFrameWidth; ++x) row[2 * x] = row[2 * x + 1] = source[x];
  } else if (columnRepeat_ > 0) {
    for (int x = 0; x < kFrameWidth; ++x) {
      const std::uint32_t pixel = source[x];
      for (int repeat = 0; repeat < columnRepeat_; ++repeat) *row++ = pixel;
    }
  } else if (!columnMix_.empty()) {
    for (int x = 0; x < width; ++x) {
      const ColumnMix& mix = columnMix_[static_cast<std::size_t>(x)];
      row[x] = mixPixels(source[mix.first], source[mix.second], mix.firstWeight);
    }
  } else {
    for (int x = 0; x < width; ++x) {
      const int whole = wholeColumn_[static_cast<std::size_t>(x)];
      row[x] = whole >= 0 ? source[whole] : blend(columns_.tapsOf(x), source, 1);
    }
  }
}

SharpScaler::RowSpan SharpScaler::update(std::span<const std::uint32_t> picture, int firstRow,
                                         int lastRow, std::uint32_t* out, int pitch) {
  if (picture.size() < static_cast<std::size_t>(kFramePixels)) return RowSpan{};
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, kFrameHeight - 1);
  if (firstRow > lastRow) return RowSpan{};
  const int width = columns_.target();
  for (int y = firstRow; y <= lastRow; ++y) {
    const std::uint32_t* source = picture.data() + static_cast<std::size_t>(y) * kFrameWidth;
    scaleAcross(source, across_.data() + static_cast<std::size_t>(y) * width);
  }
  // An output row that shows a changed picture row may also show its
  // unchanged neighbour: it is made again from both.
  const RowSpan written{rows_.firstTargetOf(firstRow), rows_.lastTargetOf(lastRow)};
  for (int y = written.first; y <= written.last; ++y) {
    const std::span<const AxisTap> taps = rows_.tapsOf(y);
    std::uint32_t* target = out + static_cast<std::ptrdiff_t>(y) * pitch;
    if (taps.size() == 1) {
      std::memcpy(target, across_.data() + static_cast<std::size_t>(taps[0].source) * width,
                  static_cast<std::size_t>(width) * sizeof(std::uint32_t));
      continue;
    }
    if (taps.size() == 2) {
      blendRows(across_.data() + static_cast<std::size_t>(taps[0].source) * width,
                across_.data() + static_cast<std::size_t>(taps[1].source) * width,
                static_cast<std::uint32_t>(taps[0].weight), target, width);
      continue;
    }
    for (int x = 0; x < width; ++x) target[x] = blend(taps, across_.data() + x, width);
  }
  return written;
}

}  // namespace korvik
