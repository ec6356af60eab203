#include "host/web/web_host.h"

#include <emscripten.h>

#include <string>
#include <string_view>

#include "host/common/key_mapping.h"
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

bool WebHost::pressKey(Key key, KeyModifiers modifiers) {
  std::optional<KeyString> keyString = keyStringWhileWaiting(key, modifiers, input_.waitingFor());
  if (!keyString) return false;
  input_.pushKey(std::move(*keyString));
  polledSinceInput_ = false;
  return true;
}

void WebHost::typeText(const char* utf8) {
  for (KeyString& key : keyStringsForText(utf8)) {
    input_.pushKey(std::move(key));
    polledSinceInput_ = false;
  }
}

void WebHost::pointer(int x, int y, bool click) {
  input_.pushPointer(x, y, click);
  polledSinceInput_ = false;
}

KeyString WebHost::pollKey(const Display& display) {
  return pollInput(display).key;
}

InputEvent WebHost::pollInput(const Display& display) {
  present(display);
  if (input_.empty()) {
    polledSinceInput_ = true;
    // Nothing waiting: the browser's turn, then look again.
    emscripten_sleep(kIdleMilliseconds);
    present(display);
  }
  return input_.nextInput().value_or(InputEvent{});
}

double WebHost::clockSeconds() {
  return emscripten_get_now() / 1000.0;
}

void WebHost::sleepUntil(const Display& display, double seconds) {
  present(display);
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

void WebHost::trace(std::string_view event) {
  const std::string text(event);
  EM_ASM(
      {
        if (window.korvikPage) window.korvikPage.trace(UTF8ToString($0));
      },
      text.c_str());
}

void WebHost::present(const Display& display) {
  const std::optional<FrameRows> rows = frame_.update(display, clockSeconds());
  if (!rows) return;
  picture_ = display.graphics.buffer;
  // Only the rows that changed are converted and handed to the page, in runs.
  const std::span<const std::uint32_t> frame = frame_.pixels();
  forEachRowRun(*rows, [&](int first, int last) {
    for (std::size_t i = static_cast<std::size_t>(first) * kFrameWidth;
         i < static_cast<std::size_t>(last + 1) * kFrameWidth; ++i) {
      rgba_[i * 4] = static_cast<std::uint8_t>(frame[i] >> 16);
      rgba_[i * 4 + 1] = static_cast<std::uint8_t>(frame[i] >> 8);
      rgba_[i * 4 + 2] = static_cast<std::uint8_t>(frame[i]);
      rgba_[i * 4 + 3] = 255;
    }
    EM_ASM(
        {
          if (window.korvikPage) window.korvikPage.present($0, $1, $2);
        },
        rgba_.data(), first, last - first + 1);
  });
}

void WebHost::endProgram(const Display& display, ExitStatus status) {
  present(display);
  EM_ASM(
      {
        if (window.korvikPage) window.korvikPage.ended($0);
      },
      static_cast<int>(status));
  throw ProgramEnded{status};
}

}  // namespace korvik
