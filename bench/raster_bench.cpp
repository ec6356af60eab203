// The raster operations against the cheapest thing a screen can take: a memset
// of the whole 16,384-byte buffer, measured in the same run. Each benchmark
// reports `x_memset`, its time per operation over that baseline, beside the
// target it should meet, and `frame_pct`, its share of one 60 Hz frame: every
// operation here should take well under 1% of a frame (167 us).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/machine/machine.h"
#include "platform/machine/screen_services.h"
#include "platform/machine/text_services.h"
#include "platform/raster/drawing.h"
#include "platform/raster/graphics_screen.h"
#include "platform/raster/raster.h"
#include "platform/raster/stamp_image.h"
#include "support/test_host.h"

namespace korvik {
namespace {

// CPU time of this thread: the machine is shared, and wall time would charge
// each figure with whatever else happened to run.
double cpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double secondsSince(double start) {
  return cpuSeconds() - start;
}

void memsetScreen(GraphicsScreen& screen, int value) {
  benchmark::DoNotOptimize(screen.buffer.data());
  std::memset(screen.buffer.data(), value, screen.buffer.size());
  benchmark::ClobberMemory();
}

// Seconds for one memset of the buffer: the best of many short batches, taken
// afresh for every figure. The machine is shared, and a baseline taken once
// at the start while another process was busy would skew every ratio after
// it; short batches leave a quiet one among them.
double memsetSeconds() {
  GraphicsScreen screen;
  constexpr int kRepetitions = 2000;
  double best = 1e9;
  for (int batch = 0; batch < 20; ++batch) {
    const double start = cpuSeconds();
    for (int i = 0; i < kRepetitions; ++i) memsetScreen(screen, i & 0xFF);
    best = std::min(best, secondsSince(start) / kRepetitions);
  }
  return best;
}

constexpr double kFrameSeconds = 1.0 / 60;

// The time per operation over the baseline's, the target for that ratio, and
// the time per operation as a percentage of a frame.
void report(benchmark::State& state, double totalSeconds, double target) {
  const double perOperation = totalSeconds / static_cast<double>(state.iterations());
  state.counters["x_memset"] = perOperation / memsetSeconds();
  state.counters["target"] = target;
  state.counters["frame_pct"] = 100 * perOperation / kFrameSeconds;
}

void BM_MemsetBaseline(benchmark::State& state) {
  GraphicsScreen screen;
  int value = 0;
  const double start = cpuSeconds();
  for (auto _ : state) memsetScreen(screen, ++value & 0xFF);
  report(state, secondsSince(start), 1.0);
}
BENCHMARK(BM_MemsetBaseline);

void BM_FillBoxWholeScreen(benchmark::State& state) {
  GraphicsScreen screen;
  int flip = 0;
  const double start = cpuSeconds();
  for (auto _ : state) {
    fillBox(screen, 0, 0, 639, 199, (++flip & 1) ? Colour::Foreground : Colour::Background);
    benchmark::ClobberMemory();
  }
  report(state, secondsSince(start), 3.0);
}
BENCHMARK(BM_FillBoxWholeScreen);

void BM_CaptureWholeScreen(benchmark::State& state) {
  GraphicsScreen screen;
  drawLine(screen, 0, 0, 639, 199);
  // The screen-sized store is owned for the whole run, as the file listing's is.
  StampImage store;
  const double start = cpuSeconds();
  for (auto _ : state) {
    captureImage(screen, 0, 0, 639, 199, 16004, store);
    benchmark::DoNotOptimize(store.pixels.data());
    benchmark::ClobberMemory();
  }
  report(state, secondsSince(start), 3.0);
}
BENCHMARK(BM_CaptureWholeScreen);

void BM_Stamp97x33Unaligned(benchmark::State& state) {
  GraphicsScreen screen;
  drawBox(screen, 10, 10, 106, 42);
  drawLine(screen, 10, 10, 106, 42);
  const StampImage image = captureImage(screen, 10, 10, 106, 42, 1 << 20);
  const double start = cpuSeconds();
  for (auto _ : state) {
    stampImage(screen, 203, 77, image);
    benchmark::ClobberMemory();
  }
  report(state, secondsSince(start), 3.0);
}
BENCHMARK(BM_Stamp97x33Unaligned);

// The diagonal corner to corner, set and cleared in turn: 640 points over
// 200 rows, the longest line a chart has.
void BM_DrawLineDiagonal(benchmark::State& state) {
  GraphicsScreen screen;
  int flip = 0;
  const double start = cpuSeconds();
  for (auto _ : state) {
    drawLine(screen, 0, 0, 639, 199, (++flip & 1) ? Colour::Foreground : Colour::Background);
    benchmark::ClobberMemory();
  }
  report(state, secondsSince(start), 12.0);
}
BENCHMARK(BM_DrawLineDiagonal);

void BM_PrintText80Columns(benchmark::State& state) {
  korvik::testing::TestMachine<> rig;
  Machine& machine = rig.machine;
  setGraphicsMode(machine);
  // A full row: 80 characters at column 1 fit exactly, so nothing wraps.
  std::string text;
  for (int i = 0; i < 80; ++i) text += static_cast<char>('A' + i % 26);
  const double start = cpuSeconds();
  for (auto _ : state) {
    locateText(machine, 1, 1);
    printText(machine, text);
  }
  report(state, secondsSince(start), 4.0);
}
BENCHMARK(BM_PrintText80Columns);

// Each fill needs the empty screen again. Reading the clock around every fill
// would add two system calls (the thread's CPU clock has no fast path), a
// tenth of the fill, so the loop is timed whole and the clears taken off: each
// is one memset of the buffer, which the baseline times at its best.
void BM_FloodFillEmptyScreen(benchmark::State& state) {
  GraphicsScreen screen;
  const double start = cpuSeconds();
  for (auto _ : state) {
    screen.clear();
    benchmark::ClobberMemory();
    floodFill(screen, 320, 100, Colour::Foreground, Colour::Foreground);
    benchmark::ClobberMemory();
  }
  const double clears = memsetSeconds() * static_cast<double>(state.iterations());
  report(state, secondsSince(start) - clears, 60.0);
}
BENCHMARK(BM_FloodFillEmptyScreen);

}  // namespace
}  // namespace korvik
