#include "platform/shallow_line_avx512.h"

#if defined(__x86_64__)

// GCC 12 takes the placeholder operands inside these intrinsics for
// uninitialised values (mended in GCC 13); its warnings point into the header.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

#include <cstdint>
#include <cstdlib>

#include "platform/shallow_line_columns.h"

// Every function that touches 512-bit vectors is compiled for them; the
// program only calls in here after asking the processor.
#define KORVIK_AVX512 __attribute__((target("avx512f,avx512bw")))

namespace korvik {
namespace {

constexpr int kLanes = 16;

// The line's rows, sixteen at a time from the top (or bottom) row down (or up).
// The column where each row begins comes from the closed form of the error
// term in shallow_line_columns.h, with one fused multiply-add.
struct RowBlocks {
  __m512 numerator;
  __m512 numeratorStep;
  __m512 scale;
  __m512 bias;
  __m512i lineEnd;  // one past the last step, where the row after the last begins
  __m512i here;     // where the block's rows begin
  __m512i rowOffsets;
  __m512i rowOffsetStep;
  int rowsLeft;
};

// One block of rows, read and combined with its masks, waiting to be written.
struct Block {
  __m512i windows;  // byte offsets of the rows' 32-bit windows
  __m512i bytes;    // the windows' new contents
  __mmask16 rows;   // lanes that hold rows of the line
};

template <bool kLeftward>
KORVIK_AVX512 [[gnu::always_inline]] inline __m512i nextColumns(RowBlocks& blocks) {
  const __m512i column =
      _mm512_cvttps_epi32(_mm512_fmadd_ps(blocks.numerator, blocks.scale, blocks.bias));
  blocks.numerator = _mm512_add_ps(blocks.numerator, blocks.numeratorStep);
  // Past the last row the quotient runs on; the row after it begins at the end.
  return kLeftward ? _mm512_max_epi32(column, blocks.lineEnd)
                   : _mm512_min_epi32(column, blocks.lineEnd);
}

template <bool kLeftward>
KORVIK_AVX512 [[gnu::always_inline]] inline RowBlocks firstRows(int x1, int y1, int lengthX,
                                                                int lengthY, bool downward) {
  const __m512i lane = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  const ShallowLineColumns formula(x1, lengthX, lengthY, kLeftward);
  RowBlocks blocks;
  blocks.numerator =
      _mm512_cvtepi32_ps(_mm512_add_epi32(_mm512_mullo_epi32(lane, _mm512_set1_epi32(lengthX)),
                                          _mm512_set1_epi32(formula.firstNumerator)));
  blocks.numeratorStep = _mm512_set1_ps(static_cast<float>(kLanes * lengthX));
  blocks.scale = _mm512_set1_ps(formula.scale);
  blocks.bias = _mm512_set1_ps(formula.bias);
  blocks.lineEnd = _mm512_set1_epi32(formula.lineEnd);
  const __m512i lineStart = _mm512_set1_epi32(formula.lineStart);
  const __m512i here = nextColumns<kLeftward>(blocks);
  blocks.here = kLeftward ? _mm512_min_epi32(here, lineStart) : _mm512_max_epi32(here, lineStart);
  // Sixteen rows on, every lane is eight rows further along its own bank.
  const __m512i y = downward ? _mm512_add_epi32(_mm512_set1_epi32(y1), lane)
                             : _mm512_sub_epi32(_mm512_set1_epi32(y1), lane);
  blocks.rowOffsets =
      _mm512_add_epi32(_mm512_slli_epi32(_mm512_and_si512(y, _mm512_set1_epi32(1)), 13),
                       _mm512_mullo_epi32(_mm512_srai_epi32(y, 1), _mm512_set1_epi32(kRowBytes)));
  blocks.rowOffsetStep = _mm512_set1_epi32(downward ? 8 * kRowBytes : -8 * kRowBytes);
  blocks.rowsLeft = lengthY + 1;
  return blocks;
}

// Reads the next block of rows and puts each row's run into it.
template <bool kLeftward, bool kSet>
KORVIK_AVX512 [[gnu::always_inline]] inline Block readBlock(RowBlocks& blocks,
                                                            const std::uint8_t* buffer) {
  const __m512i following = nextColumns<kLeftward>(blocks);
  const __m512i next = _mm512_alignr_epi32(following, blocks.here, 1);
  const __m512i left = kLeftward ? next : blocks.here;
  const __m512i end = kLeftward ? blocks.here : next;
  // The window starts at the byte of the row's first pixel, or at the last
  // byte that keeps four inside the row.
  const __m512i windowX = _mm512_min_epi32(_mm512_and_si512(left, _mm512_set1_epi32(~7)),
                                           _mm512_set1_epi32((kRowBytes - 4) * 8));
  const __m512i ones = _mm512_set1_epi32(-1);
  // Pixel order: the window's leftmost pixel is bit 31; then the bytes are
  // put in memory order.
  const __m512i run = _mm512_andnot_si512(_mm512_srlv_epi32(ones, _mm512_sub_epi32(end, windowX)),
                                          _mm512_srlv_epi32(ones, _mm512_sub_epi32(left, windowX)));
  const __m512i byteOrder =
      _mm512_broadcast_i32x4(_mm_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12));
  const __m512i mask = _mm512_shuffle_epi8(run, byteOrder);

  Block block;
  block.windows = _mm512_add_epi32(blocks.rowOffsets, _mm512_srli_epi32(windowX, 3));
  block.rows = blocks.rowsLeft >= kLanes ? __mmask16{0xFFFF}
                                         : static_cast<__mmask16>((1u << blocks.rowsLeft) - 1);
  const __m512i old =
      _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), block.rows, block.windows, buffer, 1);
  block.bytes = kSet ? _mm512_or_si512(old, mask) : _mm512_andnot_si512(mask, old);

  blocks.here = following;
  blocks.rowOffsets = _mm512_add_epi32(blocks.rowOffsets, blocks.rowOffsetStep);
  blocks.rowsLeft -= kLanes;
  return block;
}

KORVIK_AVX512 [[gnu::always_inline]] inline void writeBlock(std::uint8_t* buffer,
                                                            const Block& block) {
  _mm512_mask_i32scatter_epi32(buffer, block.rows, block.windows, block.bytes, 1);
}

template <bool kLeftward, bool kSet>
KORVIK_AVX512 void drawRows(std::uint8_t* buffer, int x1, int y1, int lengthX, int lengthY,
                            bool downward) {
  RowBlocks blocks = firstRows<kLeftward>(x1, y1, lengthX, lengthY, downward);
  // Each block is read two blocks before it is written: their rows differ,
  // so the gathers need not wait for the scatters, and the scatters, which
  // the processor commits a row a cycle, follow one another without a gap.
  Block older = readBlock<kLeftward, kSet>(blocks, buffer);
  if (blocks.rowsLeft <= 0) {
    writeBlock(buffer, older);
    return;
  }
  Block newer = readBlock<kLeftward, kSet>(blocks, buffer);
  while (blocks.rowsLeft > 0) {
    const Block block = readBlock<kLeftward, kSet>(blocks, buffer);
    writeBlock(buffer, older);
    older = newer;
    newer = block;
  }
  writeBlock(buffer, older);
  writeBlock(buffer, newer);
}

}  // namespace

bool shallowLineAvx512Runs() {
  static const bool runs = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
  return runs;
}

void drawShallowLineAvx512(GraphicsScreen& screen, int x1, int y1, int x2, int y2, Colour colour) {
  const int lengthX = std::abs(x2 - x1);
  const int lengthY = std::abs(y2 - y1);
  const bool downward = y2 >= y1;
  std::uint8_t* buffer = screen.buffer.data();
  const bool set = colour == Colour::Foreground;
  if (x2 < x1) {
    (set ? drawRows<true, true> : drawRows<true, false>)(buffer, x1, y1, lengthX, lengthY,
                                                         downward);
  } else {
    (set ? drawRows<false, true> : drawRows<false, false>)(buffer, x1, y1, lengthX, lengthY,
                                                           downward);
  }
}

}  // namespace korvik

#else

#include "platform/shallow_line.h"

namespace korvik {

bool shallowLineAvx512Runs() {
  return false;
}

void drawShallowLineAvx512(GraphicsScreen& screen, int x1, int y1, int x2, int y2, Colour colour) {
  drawShallowLine(screen, x1, y1, x2, y2, colour, ShallowLineBuild::Portable);
}

}  // namespace korvik

#endif
