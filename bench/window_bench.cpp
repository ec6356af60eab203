// What one pass of the cycling title costs the window host, without the
// window: the frame brought up to the display and the changed rows scaled into
// a 1280 x 960 framebuffer (the default window on a 1280 x 1024 screen). At 60
// passes a second the whole of it must stay well under 0.2 s of CPU in 10 s.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "host/common/frame_render.h"
#include "host/common/presented_frame.h"
#include "host/window/sharp_scaler.h"

namespace korvik {
namespace {

Display titleLikeDisplay() {
  Display display;
  display.mode = DisplayMode::Text40;
  display.cursorVisible = false;
  for (int row = 1; row <= 10; ++row) {
    for (int column = 1; column <= 40; ++column) {
      display.cell(row, column) =
          TextCell{(column % 3 == 0) ? std::uint8_t{' '} : std::uint8_t{219},
                   static_cast<std::uint8_t>(row % 2 == 0 ? row : 1)};
    }
  }
  return display;
}

void cycleColour(Display& display, int colour) {
  for (int row = 1; row <= 9; row += 2) {
    for (int column = 1; column <= 40; ++column) {
      display.cell(row, column).colour = static_cast<std::uint8_t>(colour);
    }
  }
  ++display.version;
}

void BM_TitlePass(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  Display display = titleLikeDisplay();
  FrameRenderer renderer;
  std::vector<std::uint32_t> window(static_cast<std::size_t>(width) * height);
  SharpScaler scaler(width, height);
  renderer.render(display, {});
  scaler.update(renderer.pixels(), 0, kFrameHeight - 1, window.data(), width);
  int colour = 1;
  for (auto _ : state) {
    colour = colour >= 15 ? 1 : colour + 1;
    cycleColour(display, colour);
    const FrameRows rows = renderer.render(display, {});
    forEachRowRun(rows, [&](int first, int last) {
      scaler.update(renderer.pixels(), first, last, window.data(), width);
    });
    benchmark::DoNotOptimize(window.data());
  }
}
BENCHMARK(BM_TitlePass)->Args({1280, 960})->Args({1920, 1080})->Args({1333, 1000});

}  // namespace
}  // namespace korvik
