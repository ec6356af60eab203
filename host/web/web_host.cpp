#include "host/web/web_host.h"

#include <emscripten.h>


#include "host/window/frame_render.h"
#include "picture/picture_file.h"

namespace korvik {

namespace {

// How long one wait gives the browser, when nothing has come.
constexpr int kIdleMilliseconds = 16;

WebHost* theHost = nullptr;

}  // namespace

WebHost& webHost() {
  return *theHost;
}

WebHost::WebHost() : frame_(kFramePixels), rgba_(kFramePixels * 4) {
  theHost = this;
}

KeyString WebHost::pollKey(const Display& display) {
  lastDisplay_ = &display;
  syncFilesIfSaved();
  if (presentedVersion_ != display.version) present(display);
  if (input_.empty()) {
    polledSinceInput_ = true;
    // Nothing waiting: the browser's turn, then look again.
    emscripten_sleep(kIdleMilliseconds);
    if (presentedVersion_ != display.version) present(display);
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

void WebHost::trace(std::string_view event) {
  if (event.rfind("save ", 0) == 0) savedSinceSync_ = true;
}

void WebHost::syncFilesIfSaved() {
  if (!savedSinceSync_) return;
  savedSinceSync_ = false;
  EM_ASM({
    if (window.korvikPage) window.korvikPage.filesChanged();
  });
}

void WebHost::pictureStatus(std::string_view name, bool unsaved) {
  const std::string title = std::string("KORVIK") +
                            (name.empty() ? "" : " - " + std::string(name)) + (unsaved ? " *" : "");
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
  renderFrame(display, blinkPhaseAt(clockSeconds()), frame_);
  for (std::size_t i = 0; i < frame_.size(); ++i) {
    rgba_[i * 4] = static_cast<std::uint8_t>(frame_[i] >> 16);
    rgba_[i * 4 + 1] = static_cast<std::uint8_t>(frame_[i] >> 8);
    rgba_[i * 4 + 2] = static_cast<std::uint8_t>(frame_[i]);
    rgba_[i * 4 + 3] = 255;
  }
  EM_ASM(
      {
        if (window.korvikPage) window.korvikPage.present($0);
      },
      rgba_.data());
  presentedVersion_ = display.version;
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
