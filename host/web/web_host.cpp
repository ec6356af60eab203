#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "host/common/frame_render.h"
#include "host/common/key_mapping.h"
#include "platform/machine/picture_status.h"

namespace {

// Waits until the page hands over input, the tab is shown again after it was
// hidden, or `milliseconds` pass (never, when negative). A hidden tab keeps
// no timer at all: it wakes for nothing but input or being shown again.
EM_ASYNC_JS(void, korvik_wait_for_input, (int milliseconds), {
  await new Promise(function(resolve) {
    let timer = 0;
    function done() {
      clearTimeout(timer);
      document.removeEventListener("visibilitychange", visibility);
      Module.korvikWake = null;
      resolve();
    }
    function visibility() {
      if (!document.hidden)
        done();
      else
        clearTimeout(timer);
    }
    Module.korvikWake = done;
    document.addEventListener("visibilitychange", visibility);
    if (milliseconds >= 0 && !document.hidden) timer = setTimeout(done, milliseconds);
  });
});

// Ends a wait of korvik_wait_for_input, if one is under way.
EM_JS(void, korvik_wake, (), {
  if (Module.korvikWake) Module.korvikWake();
});

}  // namespace

namespace korvik {

namespace {

// The pace of a screen that keeps changing by itself (the title's cycling
// colours): two and a half passes a second. Every frame the page shows costs
// the browser a few milliseconds; at this pace the title stays well within
// 2 % of a core (bench/README.md).
constexpr double kPassSeconds = 0.4;
constexpr double kForever = std::numeric_limits<double>::infinity();

WebHost* theHost = nullptr;

// What the page is told of an entry field's wait: 0 none, 1 a field, 2 a
// yes/no answer.
int entryKind(WaitKind kind) {
  switch (kind) {
    case WaitKind::EntryField:
      return 1;
    case WaitKind::YesNo:
      return 2;
    case WaitKind::AnyKey:
    case WaitKind::MainLoop:
      break;
  }
  return 0;
}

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
  inputCame();
  return true;
}

void WebHost::typeText(const char* utf8) {
  for (KeyString& key : keyStringsForText(utf8)) {
    input_.pushKey(std::move(key));
    inputCame();
  }
}

void WebHost::pointer(const PointerEvent& event) {
  input_.pushPointer(event);
  inputCame();
}

void WebHost::inputCame() {
  polledSinceInput_ = false;
  korvik_wake();
}

KeyString WebHost::pollKey(const Display& display) {
  return pollInput(display).key;
}

InputEvent WebHost::pollInput(const Display& display) {
  present(display);
  if (input_.empty()) {
    polledSinceInput_ = true;
    if (versionAtEmptyPoll_ != display.version) {
      // The screen changed since the last empty poll, and may keep changing
      // (the cycling title): the next pass comes at the pace, or with input.
      versionAtEmptyPoll_ = display.version;
      nextPassAt_ = std::max(nextPassAt_ + kPassSeconds, clockSeconds());
      waitForInput(display, nextPassAt_);
    } else {
      // Nothing changed: nothing to draw until input comes, but the blinking
      // text cursor of a field.
      waitForInput(display, kForever);
    }
  }
  return input_.nextInput().value_or(InputEvent{});
}

void WebHost::waitForInput(const Display& display, double until) {
  while (input_.empty()) {
    const double now = clockSeconds();
    if (now >= until) return;
    double deadline = until;
    if (frame_.blinks()) deadline = std::min(deadline, nextBlinkChangeAfter(now));
    const int milliseconds =
        deadline == kForever
            ? -1
            : static_cast<int>(std::max(1.0, std::ceil((deadline - now) * 1000.0)));
    korvik_wait_for_input(milliseconds);
    present(display);
  }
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
  // A field's every key is a wait of its own: the page hears only a change.
  if (wait.kind == shownWait_ && wait.prompt == shownPrompt_) return;
  shownWait_ = wait.kind;
  shownPrompt_ = wait.prompt;
  EM_ASM(
      {
        if (!window.korvikPage) return;
        window.korvikPage.arrowIsPointer($0);
        window.korvikPage.entryField($1, UTF8ToString($2), $3);
      },
      wait.kind == WaitKind::MainLoop ? 1 : 0, entryKind(wait.kind), wait.prompt.c_str(),
      wait.fieldLength);
}

void WebHost::editorStatus(const EditorStatus& status) {
  const std::string line = statusLineText(status);
  EM_ASM(
      {
        if (window.korvikPage) window.korvikPage.editorStatus(UTF8ToString($0));
      },
      line.c_str());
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
  // Only the rows that changed are converted; the page is handed the rows
  // from the first to the last of them in one piece (the rows between are
  // as they were), so that the canvas changes once a frame.
  const std::span<const std::uint32_t> frame = frame_.pixels();
  int top = kFrameHeight;
  int bottom = -1;
  forEachRowRun(*rows, [&](int first, int last) {
    for (std::size_t i = static_cast<std::size_t>(first) * kFrameWidth;
         i < static_cast<std::size_t>(last + 1) * kFrameWidth; ++i) {
      rgba_[i * 4] = static_cast<std::uint8_t>(frame[i] >> 16);
      rgba_[i * 4 + 1] = static_cast<std::uint8_t>(frame[i] >> 8);
      rgba_[i * 4 + 2] = static_cast<std::uint8_t>(frame[i]);
      rgba_[i * 4 + 3] = 255;
    }
    top = std::min(top, first);
    bottom = std::max(bottom, last);
  });
  if (bottom < top) return;
  EM_ASM(
      {
        if (window.korvikPage) window.korvikPage.present($0, $1, $2);
      },
      rgba_.data(), top, bottom - top + 1);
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
