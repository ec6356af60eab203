#include "host/web/web_host.h"

#include <emscripten.h>

#include "host/window/frame_render.h"
#include "picture/picture_file.h"
#include "platform/machine/picture_status.h"

namespace korvik {

namespace {

// How long one wait gives the browser, when nothing has come.
constexpr int kIdleMilliseconds = 16;

WebHost* theHost = nullptr;

}  // namespace

WebHost& webHost() {
  return *theHost;
}

WebHost::WebHost() : rgba_(kFramePixels * 4) {
  theHost = this;
}

KeyString WebHost::pollKey(const Display& display) {
  lastDisplay_ = &display;
  syncFilesIfSaved();
  present(display);
  if (input_.empty()) {
    polledSinceInput_ = true;
    // Nothing waiting: the browser's turn, then look again.
    emscripten_sleep(kIdleMilliseconds);
    present(display);
  }
  return input_.next().value_or(KeyString{});
}

double WebHost::clockSeconds() {
  return emscripten_get_now() / 1000.0;
}

void WebHost::sleepUntil(double seconds) {
  const double left = seconds - clockSeconds();
  if (left > 0) emscripten_sleep(static_cast<unsigned>(left * 1000.0 + 0.5));
}

void WebHost::startTone(int frequency, double seconds) {
  EM_ASM(
      {
        if (window.korvikPage) window.korvikPage.tone($0, $1);
      },
      frequency, seconds);
}

void WebHost::stopTone() {
  EM_ASM({
    if (window.korvikPage) window.korvikPage.stopTone();
  });
}

void WebHost::syncFilesIfSaved() {
  if (!savedSinceSync_) return;
  savedSinceSync_ = false;
  EM_ASM({
    if (window.korvikPage) window.korvikPage.filesChanged();
  });
}

void WebHost::pictureStatus(std::string_view name, bool unsaved) {
  const std::string title = pictureTitle(name, unsaved);
  EM_ASM(
      {
        document.title = UTF8ToString($0);
        if (window.korvikPage) window.korvikPage.pictureStatus($1);
      },
      title.c_str(), unsaved ? 1 : 0);
}

void WebHost::expectInput(const InputWait& wait) {
  input_.expect(wait);
  EM_ASM(
      {
        if (window.korvikPage) window.korvikPage.arrowIsPointer($0);
      },
      wait.kind == WaitKind::MainLoop ? 1 : 0);
}

void WebHost::present(const Display& display) {
  const bool changed = presentedVersion_ != display.version;
  // Whether anything blinks changes only with the display.
  if (changed) blinks_ = displayBlinks(display);
  const BlinkPhase phase = blinks_ ? blinkPhaseAt(clockSeconds()) : BlinkPhase{};
  const bool blinkStepped = phase.cursorOn != presentedPhase_.cursorOn ||
                            phase.blinkingTextOn != presentedPhase_.blinkingTextOn;
  if (!changed && !blinkStepped) return;
  presentedVersion_ = display.version;
  presentedPhase_ = phase;
  const FrameRows rows = renderer_.render(display, phase);
  // Only the rows that changed are converted and handed to the page, in runs.
  const std::span<const std::uint32_t> frame = renderer_.pixels();
  for (int y = 0; y < kFrameHeight; ++y) {
    if (!rows.test(static_cast<std::size_t>(y))) continue;
    const int first = y;
    while (y + 1 < kFrameHeight && rows.test(static_cast<std::size_t>(y) + 1)) ++y;
    for (std::size_t i = static_cast<std::size_t>(first) * kFrameWidth;
         i < static_cast<std::size_t>(y + 1) * kFrameWidth; ++i) {
      rgba_[i * 4] = static_cast<std::uint8_t>(frame[i] >> 16);
      rgba_[i * 4 + 1] = static_cast<std::uint8_t>(frame[i] >> 8);
      rgba_[i * 4 + 2] = static_cast<std::uint8_t>(frame[i]);
      rgba_[i * 4 + 3] = 255;
    }
    EM_ASM(
        {
          if (window.korvikPage) window.korvikPage.present($0, $1, $2);
        },
        rgba_.data(), first, y - first + 1);
  }
}

std::vector<std::uint8_t> WebHost::screenPicture() const {
  if (lastDisplay_ == nullptr) return {};
  return encodePictureFile(lastDisplay_->graphics.buffer);
}

void WebHost::endProgram(const Display& display, ExitStatus status) {
  present(display);
  syncFilesIfSaved();
  EM_ASM(
      {
        if (window.korvikPage) window.korvikPage.ended($0);
      },
      static_cast<int>(status));
  throw ProgramEnded{status};
}

}  // namespace korvik
