#include "platform/shallow_line.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/shallow_line_avx512.h"
#include "platform/shallow_line_columns.h"

namespace korvik {
namespace {

// The portable and AVX2 builds: the columns (see shallow_line_columns.h) and
// each row's two-byte window and mask are worked out eight rows at a time into
// a plan, and then every row is one 16-bit read-modify-write.

constexpr int kLanes = 8;
using Lanes = std::int32_t __attribute__((vector_size(4 * kLanes)));
using FloatLanes = float __attribute__((vector_size(4 * kLanes)));

// Row offsets in the buffer, top down and bottom up, padded to whole vectors.
struct RowOffsets {
  std::array<std::int32_t, kScreenHeight + kLanes> down{};
  std::array<std::int32_t, kScreenHeight + kLanes> up{};
};
constexpr RowOffsets makeRowOffsets() {
  RowOffsets offsets;
  for (int y = 0; y < kScreenHeight; ++y) {
    offsets.down[y] = GraphicsScreen::rowOffset(y);
    offsets.up[y] = GraphicsScreen::rowOffset(kScreenHeight - 1 - y);
  }
  return offsets;
}
constexpr RowOffsets kRowOffsets = makeRowOffsets();

// The last byte at which a two-byte window still lies inside its row.
constexpr int kLastWindowByte = kRowBytes - 2;

// A line's plan: the column where each row begins (padded past the last row
// for whole vectors), and for each row the byte offset of its two-byte window
// with the window's mask as it lies in memory, the two 16-bit halves of one
// 32-bit lane.
struct RowPlan {
  alignas(32) std::array<std::int32_t, kScreenHeight + 2 * kLanes + 1> columns;
  alignas(32) std::array<std::uint16_t, 2 * (kScreenHeight + kLanes)> writes;
  int rows = 0;
};
constexpr int kOffsetHalf = std::endian::native == std::endian::little ? 0 : 1;

template <bool kLeftward>
[[gnu::always_inline]] inline void planRows(RowPlan& plan, int x1, int y1, int lengthX, int lengthY,
                                            bool downward) {
  const int rows = lengthY + 1;
  plan.rows = rows;
  Lanes lane;
  for (int i = 0; i < kLanes; ++i) lane[i] = i;

  // The column of every row's first step, and the same one past the last row.
  const ShallowLineColumns formula(x1, lengthX, lengthY, kLeftward);
  Lanes numerator = lane * lengthX + formula.firstNumerator;
  for (int j = 0; j <= rows; j += kLanes) {
    const FloatLanes exact = __builtin_convertvector(numerator, FloatLanes);
    const Lanes column = __builtin_convertvector(exact * formula.scale + formula.bias, Lanes);
    std::memcpy(&plan.columns[j], &column, sizeof column);
    numerator += kLanes * lengthX;
  }
  plan.columns[0] = formula.lineStart;
  // Past the last row the runs are empty, so the spare lanes write nothing.
  for (int j = rows; j <= rows + kLanes; ++j) plan.columns[j] = formula.lineEnd;

  // Each row's run as a mask over the two bytes from the one holding its first
  // pixel (or the row's last two bytes, at its right edge).
  const std::int32_t* rowOffsets =
      downward ? &kRowOffsets.down[y1] : &kRowOffsets.up[kScreenHeight - 1 - y1];
  for (int j = 0; j < rows; j += kLanes) {
    Lanes here, next, rowOffset;
    std::memcpy(&here, &plan.columns[j], sizeof here);
    std::memcpy(&next, &plan.columns[j + 1], sizeof next);
    std::memcpy(&rowOffset, rowOffsets + j, sizeof rowOffset);
    const Lanes left = kLeftward ? next : here;
    const Lanes end = kLeftward ? here : next;
    Lanes windowX = left & ~7;
    windowX = windowX > kLastWindowByte * 8 ? kLastWindowByte * 8 : windowX;
    // Pixel order: the window's leftmost pixel is bit 15.
    const Lanes run = (0xFFFF >> (left - windowX)) & ~(0xFFFF >> (end - windowX));
    const Lanes first = run >> 8;
    const Lanes second = run & 0xFF;
    const Lanes mask =
        std::endian::native == std::endian::little ? first | second << 8 : first << 8 | second;
    const Lanes offset = rowOffset + (windowX >> 3);
    const Lanes entry = kOffsetHalf == 0 ? offset | mask << 16 : offset << 16 | mask;
    std::memcpy(&plan.writes[2 * j], &entry, sizeof entry);
  }
}

template <bool kLeftward>
void planRowsPortable(RowPlan& plan, int x1, int y1, int lengthX, int lengthY, bool downward) {
  planRows<kLeftward>(plan, x1, y1, lengthX, lengthY, downward);
}

#if defined(__x86_64__) || defined(__i386__)
template <bool kLeftward>
[[gnu::target("avx2")]] void planRowsAvx2(RowPlan& plan, int x1, int y1, int lengthX, int lengthY,
                                          bool downward) {
  planRows<kLeftward>(plan, x1, y1, lengthX, lengthY, downward);
}
#endif

template <bool kSet>
void writeRows(GraphicsScreen& screen, const RowPlan& plan) {
  std::uint8_t* buffer = screen.buffer.data();
  for (int j = 0; j < plan.rows; ++j) {
    const std::uint16_t mask = plan.writes[2 * j + 1 - kOffsetHalf];
    std::uint8_t* window = buffer + plan.writes[2 * j + kOffsetHalf];
    std::uint16_t bytes;
    std::memcpy(&bytes, window, sizeof bytes);
    bytes =
        kSet ? static_cast<std::uint16_t>(bytes | mask) : static_cast<std::uint16_t>(bytes & ~mask);
    std::memcpy(window, &bytes, sizeof bytes);
  }
}

}  // namespace

bool shallowLineBuildRuns(ShallowLineBuild build) {
  if (build == ShallowLineBuild::Portable) return true;
  if (build == ShallowLineBuild::Avx512) return shallowLineAvx512Runs();
#if defined(__x86_64__) || defined(__i386__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
#else
  return false;
#endif
}

namespace {

using Planner = void (*)(RowPlan& plan, int x1, int y1, int lengthX, int lengthY, bool downward);

template <Planner kRightward, Planner kLeftward>
void drawPlanned(GraphicsScreen& screen, int x1, int y1, int x2, int y2, Colour colour) {
  RowPlan plan;
  (x2 < x1 ? kLeftward : kRightward)(plan, x1, y1, std::abs(x2 - x1), std::abs(y2 - y1), y2 >= y1);
  if (colour == Colour::Foreground) {
    writeRows<true>(screen, plan);
  } else {
    writeRows<false>(screen, plan);
  }
}

using LineDrawer = void (*)(GraphicsScreen& screen, int x1, int y1, int x2, int y2, Colour colour);

LineDrawer drawerFor(ShallowLineBuild build) {
  switch (build) {
    case ShallowLineBuild::Avx512:
      return drawShallowLineAvx512;
    case ShallowLineBuild::Avx2:
#if defined(__x86_64__) || defined(__i386__)
      return drawPlanned<planRowsAvx2<false>, planRowsAvx2<true>>;
#endif
    case ShallowLineBuild::Portable:
      break;
  }
  return drawPlanned<planRowsPortable<false>, planRowsPortable<true>>;
}

}  // namespace

void drawShallowLine(GraphicsScreen& screen, int x1, int y1, int x2, int y2, Colour colour,
                     ShallowLineBuild build) {
  drawerFor(build)(screen, x1, y1, x2, y2, colour);
}

void drawShallowLine(GraphicsScreen& screen, int x1, int y1, int x2, int y2, Colour colour) {
  // The best build the processor runs, chosen once.
  static const LineDrawer best = [] {
    for (ShallowLineBuild build : {ShallowLineBuild::Avx512, ShallowLineBuild::Avx2}) {
      if (shallowLineBuildRuns(build)) return drawerFor(build);
    }
    return drawerFor(ShallowLineBuild::Portable);
  }();
  best(screen, x1, y1, x2, y2, colour);
}

}  // namespace korvik
