/*
 * Carries a run's text and keys through the terminal. Code page 437 text goes out as UTF-8. Keys
 * come in one at a time from a terminal in raw mode: escape sequences become extended keys, and
 * UTF-8 characters become code page 437 codes. readConsoleKey holds a RawTerminal only while it
 * reads, so the terminal's own settings come back between keys. Bytes are read one by one, with a
 * 50 ms timeout for the tail of a sequence or a character.
 */
#include "host/window/console_io.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/raster/cp437.h"

namespace korvik {
namespace {

// Puts the terminal into raw mode for as long as it lives.
class RawTerminal {
 public:
  RawTerminal() {
    // If the settings cannot be read, nothing is changed and active_ stays false, so the
    // destructor restores nothing.
    if (::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios raw = saved_;
    // No line editing and no echo, and Ctrl+C arrives as a byte rather than a signal. Input keeps
    // CR as it is and ignores Ctrl+S/Ctrl+Q flow control. VMIN 1 with VTIME 0 makes read wait for
    // a single byte.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    raw.c_iflag &= static_cast<tcflag_t>(~(ICRNL | IXON));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    active_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
  ~RawTerminal() {
    if (active_) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
  }
  RawTerminal(const RawTerminal&) = delete;
  RawTerminal& operator=(const RawTerminal&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

// The next byte of standard input; with a timeout, nothing when none comes
// in time (the rest of an escape sequence follows at once or not at all).
std::optional<unsigned char> readByte(int timeoutMilliseconds = -1) {
  // A negative timeout skips poll and blocks in read; if poll times out (0) or fails (-1), nothing
  // is returned.
  if (timeoutMilliseconds >= 0) {
    pollfd waiting{STDIN_FILENO, POLLIN, 0};
    if (::poll(&waiting, 1, timeoutMilliseconds) <= 0) return std::nullopt;
  }
  unsigned char byte = 0;
  if (::read(STDIN_FILENO, &byte, 1) != 1) return std::nullopt;
  return byte;
}

KeyString escapeSequence() {
  constexpr int kSequenceTimeout = 50;
  const auto introducer = readByte(kSequenceTimeout);
  // If no byte follows Esc within 50 ms, or the byte that follows is neither [ nor O, the result
  // is the Esc key itself.
  if (!introducer || (*introducer != '[' && *introducer != 'O')) return KeyString(1, '\x1b');
  std::string body;
  while (const auto next = readByte(kSequenceTimeout)) {
    body += static_cast<char>(*next);
    // A byte from 0x40 to 0x7E ends the sequence. The parameter bytes before it stay in body, so
    // ESC [ 1 5 ~ gives "15~".
    if (*next >= 0x40 && *next <= 0x7E) break;
  }
  struct Sequence {
    const char* text;
    int scanCode;
  };
  static constexpr std::array<Sequence, 18> kSequences = {{
      {"A", 72},
      {"B", 80},
      {"C", 77},
      {"D", 75},
      {"H", 71},
      {"F", 79},
      {"1~", 71},
      {"4~", 79},
      {"2~", 82},
      {"3~", 83},
      {"5~", 73},
      {"6~", 81},
      {"P", 59},
      {"Q", 60},
      {"R", 61},
      {"S", 62},
      {"15~", 63},
      {"17~", 64},
  }};
  // The body must match an entry exactly; a sequence with modifiers such as "1;5A" finds none and
  // is taken as Esc.
  for (const Sequence& sequence : kSequences) {
    if (body == sequence.text) return extendedKey(sequence.scanCode);
  }
  return KeyString(1, '\x1b');
}

}  // namespace

std::string consoleTextFor(std::string_view cp437Text) {
  std::string text;
  for (std::size_t i = 0; i < cp437Text.size(); ++i) {
    const auto code = static_cast<std::uint8_t>(cp437Text[i]);
    if (code == '\r' || code == '\n') {
      // A CR LF pair makes a single line break: "A\r\nB" becomes "A\nB".
      if (code == '\r' && i + 1 < cp437Text.size() && cp437Text[i + 1] == '\n') ++i;
      text += '\n';
    } else if (code == 7) {
      text += '\a';
    } else if (code == 0) {
      text += ' ';
    } else {
      text += encodeUtf8(cp437ToUnicode(code));
    }
  }
  return text;
}

void writeConsoleText(std::string_view cp437Text) {
  const std::string text = consoleTextFor(cp437Text);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

KeyString readConsoleKey() {
  // Without a terminal every key is Enter, so a run on piped or ended input goes on instead of
  // waiting.
  if (!::isatty(STDIN_FILENO)) return "\r";
  // Flushed before the blocking read, so any prompt is already on screen.
  std::fflush(stdout);
  RawTerminal raw;
  const auto first = readByte();
  if (!first) return "\r";
  switch (*first) {
    case 0x1b:
      return escapeSequence();
    // With ICRNL off, Enter arrives as CR and passes through unchanged; a LF is taken as Enter
    // too.
    case '\n':
      return "\r";
    case 0x7F:
      return "\b";
    default:
      break;
  }
  if (*first < 0x80) return KeyString(1, static_cast<char>(*first));
  // A UTF-8 character: gather its continuation bytes and find its code.
  std::string utf8(1, static_cast<char>(*first));
  // Each continuation byte gets 50 ms. If one is late, the bytes gathered so far are decoded as
  // they stand.
  const int extra = utf8ContinuationBytes(*first);
  for (int i = 0; i < extra; ++i) {
    const auto next = readByte(50);
    if (!next) break;
    utf8 += static_cast<char>(*next);
  }
  std::size_t position = 0;
  if (const auto character = decodeUtf8(utf8, position)) {
    if (const auto code = unicodeToCp437(*character)) {
      return KeyString(1, static_cast<char>(*code));
    }
  }
  // A character the code page does not have is no key: wait for the next.
  return readConsoleKey();
}

}  // namespace korvik
