/*
 * Draws the fixed-size frame into an SDL window surface, scaled into a rectangle between black
 * bars, with a status band and copy button under it, an optional notice box and a bell border over
 * it. show chooses between a whole redraw and an update of only the dirty frame rows plus the
 * status band. Rows are scaled straight into the surface when it is an unlocked RGB888 one,
 * otherwise through scaled_ and a per-row conversion. The hit tests first turn window points into
 * output pixels, since the two differ on HiDPI, then compare them with the layout.
 */
#include "host/window/window_presenter.h"

#include <algorithm>

#include "host/common/presented_frame.h"
#include "host/window/visual_bell.h"
#include "platform/raster/font.h"

namespace korvik {

WindowPresenter::WindowPresenter(SDL_Window* window, ScaleMode scale)
    : window_(window), scale_(scale) {}

void WindowPresenter::show(std::span<const std::uint32_t> frame, bool bellLit,
                           std::string_view notice) {
  // The window is mapped only at the first show, so that it appears with a picture already drawn.
  if (!mapped_) {
    SDL_ShowWindow(window_);
    mapped_ = true;
    wholeNeeded_ = true;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // When SDL gives no surface nothing is drawn; rowsToShow_ and wholeNeeded_ stay set, so a later
  // show draws them.
  if (surface == nullptr) return;
  // A new surface size makes frameRect_ and the scaler stale; a bell or notice change has to add
  // or wipe pixels over the frame, which only a whole redraw does.
  if (bellLit != bellShown_ || notice != noticeShown_ || surface->w != surfaceWidth_ ||
      surface->h != surfaceHeight_) {
    wholeNeeded_ = true;
  }
  // The border and the notice are drawn over the frame: while either shows,
  // every change draws it all again.
  const bool overlay = bellShown_ || !noticeShown_.empty();
  // The overlay test uses what the last show drew, not the new arguments; an absent scaler (the
  // rectangle never had a positive size) also sends every show down the whole path.
  if (wholeNeeded_ || !scaler_ || (overlay && rowsToShow_.any())) {
    showWhole(surface, frame, bellLit, notice);
    return;
  }
  // On this path the status band is drawn and pushed on its own, and only when setStatusLine
  // changed its text.
  if (rowsToShow_.any()) showChangedRows(surface, frame);
  if (statusToShow_) {
    drawStatusBand(surface);
    const PixelRect band = statusBandFor(surface->w, surface->h);
    const SDL_Rect rect{band.x, band.y, band.width, band.height};
    SDL_UpdateWindowSurfaceRects(window_, &rect, 1);
  }
}

void WindowPresenter::setStatusLine(std::string_view line) {
  if (line == statusLine_) return;
  statusLine_ = std::string(line);
  statusToShow_ = true;
}

// Half a point is added to take the point's centre: a window 800 points wide with 1600 pixels maps
// x = 10 to 10.5 * 1600 / 800 = 21.0. Any size of zero or less gives nothing.
std::optional<std::pair<double, double>> WindowPresenter::windowPixelAt(int windowX,
                                                                        int windowY) const {
  int windowWidth = 0;
  int windowHeight = 0;
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  SDL_GetWindowSizeInPixels(window_, &outputWidth, &outputHeight);
  if (windowWidth <= 0 || windowHeight <= 0 || outputWidth <= 0 || outputHeight <= 0) {
    return std::nullopt;
  }
  return std::pair{(windowX + 0.5) * outputWidth / windowWidth,
                   (windowY + 0.5) * outputHeight / windowHeight};
}

std::optional<PicturePoint> WindowPresenter::pictureAt(int windowX, int windowY) const {
  const auto pixel = windowPixelAt(windowX, windowY);
  if (!pixel) return std::nullopt;
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetWindowSizeInPixels(window_, &outputWidth, &outputHeight);
  // The picture rectangle is worked out from the current pixel size rather than frameRect_, so it
  // matches a size that has not been drawn yet.
  const PixelRect frame = pictureRectFor(scale_, outputWidth, outputHeight);
  return picturePointAt(frame, pixel->first, pixel->second);
}

bool WindowPresenter::copyButtonAt(int windowX, int windowY) const {
  const auto pixel = windowPixelAt(windowX, windowY);
  // copyButton_ has zero width before the first band is drawn and while the band is too narrow for
  // the button, so no point hits it then; the right and bottom edges are exclusive.
  if (!pixel || copyButton_.width <= 0) return false;
  return pixel->first >= copyButton_.x && pixel->first < copyButton_.x + copyButton_.width &&
         pixel->second >= copyButton_.y && pixel->second < copyButton_.y + copyButton_.height;
}

void WindowPresenter::showChangedRows(SDL_Surface* surface, std::span<const std::uint32_t> frame) {
  // Only the runs of frame rows that changed, and the window rows they show in.
  changedRects_.clear();
  // Each run of consecutive changed frame rows gives one window rectangle; the scaler's row span
  // is in frame-rectangle rows, so frameRect_.y moves it into window rows.
  forEachRowRun(rowsToShow_, [&](int first, int last) {
    const SharpScaler::RowSpan rows = scaleRows(surface, frame, first, last);
    changedRects_.push_back(SDL_Rect{frameRect_.x, frameRect_.y + rows.first, frameRect_.width,
                                     rows.last - rows.first + 1});
  });
  // Cleared before the window update so the same rows are not scaled again at the next show.
  rowsToShow_.reset();
  SDL_UpdateWindowSurfaceRects(window_, changedRects_.data(),
                               static_cast<int>(changedRects_.size()));
}

void WindowPresenter::showWhole(SDL_Surface* surface, std::span<const std::uint32_t> frame,
                                bool bellLit, std::string_view notice) {
  surfaceWidth_ = surface->w;
  surfaceHeight_ = surface->h;
  frameRect_ = pictureRectFor(scale_, surface->w, surface->h);
  // The black fill makes the bars and wipes any border or notice drawn by the previous show.
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  if (frameRect_.width > 0 && frameRect_.height > 0) {
    // The scaler is rebuilt only when the rectangle's size changed; scaled_ is emptied so
    // scaleRows sizes it afresh.
    if (!scaler_ || scaler_->width() != frameRect_.width ||
        scaler_->height() != frameRect_.height) {
      scaler_.emplace(frameRect_.width, frameRect_.height);
      scaled_.clear();
    }
    scaleRows(surface, frame, 0, kFrameHeight - 1);
  }
  rowsToShow_.reset();
  drawStatusBand(surface);
  if (!notice.empty()) drawNotice(surface, notice);
  // What was drawn is recorded so the next show can tell whether the bell or notice changed.
  noticeShown_ = std::string(notice);
  // The border is drawn last, so it also covers the band and the notice.
  if (bellLit) drawBellBorder(surface);
  bellShown_ = bellLit;
  wholeNeeded_ = false;
  SDL_UpdateWindowSurface(window_);
}

SharpScaler::RowSpan WindowPresenter::scaleRows(SDL_Surface* surface,
                                                std::span<const std::uint32_t> frame, int first,
                                                int last) {
  // A surface of 0xRRGGBB words (X's usual) takes the scaled rows straight;
  // any other goes through scaled_ and a conversion.
  if (surface->format->format == SDL_PIXELFORMAT_RGB888 && !SDL_MUSTLOCK(surface)) {
    // origin is the surface pixel at the rectangle's top left; pitch is in bytes, so pitch / 4 is
    // the row stride in 32-bit words.
    auto* origin = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(surface->pixels) +
                                                    static_cast<std::ptrdiff_t>(frameRect_.y) *
                                                        surface->pitch +
                                                    static_cast<std::ptrdiff_t>(frameRect_.x) * 4);
    return scaler_->update(frame, first, last, origin, surface->pitch / 4);
  }
  // scaled_ holds the whole rectangle, frameRect_.width words a row, and keeps its contents while
  // the size stays the same.
  if (scaled_.size() != static_cast<std::size_t>(frameRect_.width) * frameRect_.height) {
    scaled_.assign(static_cast<std::size_t>(frameRect_.width) * frameRect_.height, 0);
  }
  const SharpScaler::RowSpan rows =
      scaler_->update(frame, first, last, scaled_.data(), frameRect_.width);
  copyScaledRows(surface, rows.first, rows.last);
  return rows;
}

void WindowPresenter::copyScaledRows(SDL_Surface* surface, int first, int last) {
  // If locking fails the rows are skipped; each row is converted from RGB888 in scaled_ into the
  // surface's own format.
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  auto* pixels = static_cast<Uint8*>(surface->pixels);
  const int bytesPerPixel = surface->format->BytesPerPixel;
  for (int y = first; y <= last; ++y) {
    Uint8* target = pixels + static_cast<std::ptrdiff_t>(frameRect_.y + y) * surface->pitch +
                    static_cast<std::ptrdiff_t>(frameRect_.x) * bytesPerPixel;
    SDL_ConvertPixels(frameRect_.width, 1, SDL_PIXELFORMAT_RGB888,
                      scaled_.data() + static_cast<std::size_t>(y) * frameRect_.width,
                      frameRect_.width * 4, surface->format->format, target, surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void WindowPresenter::drawBellBorder(SDL_Surface* surface) {
  // The border is turned to its opposite colour, so that it shows over black
  // bars and over any picture alike.
  const int band = bellBorderWidth(surface->w, surface->h);
  // XOR with the three colour masks flips every colour channel and leaves alpha or padding bits as
  // they were.
  const Uint32 colours = surface->format->Rmask | surface->format->Gmask | surface->format->Bmask;
  // Surfaces that are not 32 bits a pixel get plain white sides instead of inverted ones.
  if (surface->format->BytesPerPixel != 4) {
    const Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
    const SDL_Rect sides[] = {{0, 0, surface->w, band},
                              {0, surface->h - band, surface->w, band},
                              {0, 0, band, surface->h},
                              {surface->w - band, 0, band, surface->h}};
    SDL_FillRects(surface, sides, 4, white);
    return;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const auto invert = [&](int y, int from, int to) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = std::max(from, 0); x < std::min(to, surface->w); ++x) row[x] ^= colours;
  };
  for (int y = 0; y < surface->h; ++y) {
    if (y < band || y >= surface->h - band) {
      invert(y, 0, surface->w);
    } else {
      invert(y, 0, band);
      // Taking the larger of band and w - band keeps the right side from inverting the left side's
      // pixels a second time on a surface narrower than two bands.
      invert(y, std::max(band, surface->w - band), surface->w);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

void WindowPresenter::drawNotice(SDL_Surface* surface, std::string_view notice) {
  // White text in the program's own font on a black box with a white line,
  // at the bottom left of the picture, each font pixel a block of the
  // window's pixels a screen column wide.
  const int unit = std::max(1, frameRect_.width / kFrameWidth);
  const int glyph = 8 * unit;
  const int margin = 4 * unit;
  const int fit = std::max(0, (frameRect_.width - 4 * margin) / glyph);
  const int length = std::min(static_cast<int>(notice.size()), fit);
  // An empty notice, or a picture too narrow for one character, draws nothing.
  if (length == 0) return;
  const Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const int width = length * glyph + 2 * margin;
  const int height = glyph + 2 * margin;
  const int left = frameRect_.x + margin;
  const int top = frameRect_.y + frameRect_.height - margin - height;
  const SDL_Rect box{left, top, width, height};
  SDL_FillRect(surface, &box, white);
  // The black inside, one unit smaller on every side, leaves a white line one unit thick.
  const SDL_Rect inside{left + unit, top + unit, width - 2 * unit, height - 2 * unit};
  SDL_FillRect(surface, &inside, black);
  drawText(surface, left + margin, top + margin, unit, notice.substr(0, length), white);
}

void WindowPresenter::drawStatusBand(SDL_Surface* surface) {
  // Light grey on a dark grey band: set apart from the picture and from the
  // black bars beside it. The button at the right end is dark on light.
  statusToShow_ = false;
  copyButton_ = PixelRect{};
  const PixelRect band = statusBandFor(surface->w, surface->h);
  if (band.height <= 0) return;
  const SDL_Rect rect{band.x, band.y, band.width, band.height};
  SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, 0x30, 0x30, 0x30));
  // Text is 8 units tall with a 2-unit margin above and below, 12 units in all: a band 24 pixels
  // high gives unit 2, glyph 16, margin 4.
  const int unit = std::max(1, band.height / 12);
  const int margin = 2 * unit;
  const int glyph = 8 * unit;
  constexpr std::string_view kButton = "COPY AS MERMAID";
  const int buttonWidth = static_cast<int>(kButton.size()) * glyph + 2 * margin;
  int room = band.width - margin;
  // The button only goes in when the band is at least twice its width: at unit 1 it is 15 * 8 + 4
  // = 124 pixels, so the band must be 248 wide.
  if (band.width >= 2 * buttonWidth) {
    copyButton_ = PixelRect{band.x + band.width - buttonWidth, band.y, buttonWidth, band.height};
    const SDL_Rect button{copyButton_.x, copyButton_.y, copyButton_.width, copyButton_.height};
    SDL_FillRect(surface, &button, SDL_MapRGB(surface->format, 0xd0, 0xd0, 0xd0));
    drawText(surface, copyButton_.x + margin, band.y + margin, unit, kButton,
             SDL_MapRGB(surface->format, 0x30, 0x30, 0x30));
    room -= buttonWidth + margin;
  }
  // The status text is cut to the whole glyphs that fit in what room leaves.
  const std::size_t fit = static_cast<std::size_t>(std::max(0, (room - margin) / glyph));
  drawText(surface, band.x + margin, band.y + margin, unit,
           std::string_view(statusLine_).substr(0, std::min(statusLine_.size(), fit)),
           SDL_MapRGB(surface->format, 0xd0, 0xd0, 0xd0));
}

void WindowPresenter::drawText(SDL_Surface* surface, int left, int top, int unit,
                               std::string_view text, Uint32 colour) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph& shape = glyphFor(static_cast<std::uint8_t>(text[i]));
    const int x = left + static_cast<int>(i) * 8 * unit;
    for (int row = 0; row < 8; ++row) {
      for (int bit = 0; bit < 8; ++bit) {
        // Bit 7 of each font row is its leftmost pixel; each set bit becomes a square unit pixels
        // wide.
        if ((shape[static_cast<std::size_t>(row)] & (0x80 >> bit)) == 0) continue;
        const SDL_Rect dot{x + bit * unit, top + row * unit, unit, unit};
        SDL_FillRect(surface, &dot, colour);
      }
    }
  }
}

}  // namespace korvik
