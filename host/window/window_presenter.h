#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/common/frame_render.h"
#include "host/window/frame_layout.h"
#include "host/window/sharp_scaler.h"
#include "host/window/window_runner.h"

namespace korvik {

// Puts the 640 x 200 frame into a window, as a render backend does: the
// frame scaled sharp into its rectangle between black bars, the status line
// in a band under it, in whatever
// pixel format the window's surface has, and the bell's border over it all.
// Between whole redraws only the frame rows that changed are scaled and
// handed to the window. The presenter owns the window's layout, so it also
// says which picture pixel a point of the window shows.
class WindowPresenter {
 public:
  WindowPresenter(SDL_Window* window, ScaleMode scale);

  // Frame rows that changed since the last show.
  void rowsChanged(const FrameRows& rows) { rowsToShow_ |= rows; }
  // The next show draws the whole window: it was uncovered, resized or
  // switched to or from fullscreen.
  void redrawWhole() { wholeNeeded_ = true; }
  // Shows the frame's changed rows, or the whole window when it needs it
  // (the first show, a new size, the bell come or gone). The first show also
  // maps the window, with its first picture ready.
  // A notice (ASCII, empty for none) is drawn over the bottom left of the
  // picture in the window only: the frame itself is not touched.
  void show(std::span<const std::uint32_t> frame, bool bellLit, std::string_view notice = {});

  // The line the status band under the picture shows (ASCII); drawn at the
  // next show when it changed.
  void setStatusLine(std::string_view line);

  // Whether a point of the window (in window coordinates) is on the band's
  // COPY AS MERMAID button.
  bool copyButtonAt(int windowX, int windowY) const;

  // The picture pixel under a point of the window (in window coordinates),
  // or nothing in the bars.
  std::optional<PicturePoint> pictureAt(int windowX, int windowY) const;

 private:
  void showWhole(SDL_Surface* surface, std::span<const std::uint32_t> frame, bool bellLit,
                 std::string_view notice);
  void showChangedRows(SDL_Surface* surface, std::span<const std::uint32_t> frame);
  // Scales frame rows `first` to `last` into the surface and returns the
  // rows of the frame rectangle written.
  SharpScaler::RowSpan scaleRows(SDL_Surface* surface, std::span<const std::uint32_t> frame,
                                 int first, int last);
  // Rows `first` to `last` of the frame rectangle, scaled into scaled_, to
  // the surface.
  void copyScaledRows(SDL_Surface* surface, int first, int last);
  void drawBellBorder(SDL_Surface* surface);
  void drawNotice(SDL_Surface* surface, std::string_view notice);
  void drawStatusBand(SDL_Surface* surface);
  // A point of the window in its pixels (more than its points on HiDPI).
  std::optional<std::pair<double, double>> windowPixelAt(int windowX, int windowY) const;
  // Text in the program's font, each font pixel a square `unit` wide.
  void drawText(SDL_Surface* surface, int left, int top, int unit, std::string_view text,
                Uint32 colour);

  SDL_Window* window_;
  ScaleMode scale_;
  bool mapped_ = false;
  bool wholeNeeded_ = true;
  bool bellShown_ = false;
  std::string noticeShown_;
  std::string statusLine_;
  bool statusToShow_ = false;
  // Where the band's button was last drawn, in window pixels.
  PixelRect copyButton_;
  // The frame's rows changed since the window last showed them.
  FrameRows rowsToShow_;
  std::optional<SharpScaler> scaler_;
  PixelRect frameRect_;
  // The surface size frameRect_ was worked out for.
  int surfaceWidth_ = 0;
  int surfaceHeight_ = 0;
  // The scaled frame, for surfaces whose pixels are not 0xRRGGBB words.
  std::vector<std::uint32_t> scaled_;
  // The window rectangles of one show, kept to spare an allocation a frame.
  std::vector<SDL_Rect> changedRects_;
};

}  // namespace korvik
