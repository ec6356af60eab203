#pragma once

#include <string>
#include <string_view>

#include "platform/machine/host.h"

namespace korvik {

// Code page 437 text as the terminal shows it: UTF-8, with carriage return and
// line feed (alone or as a pair) as one line break and the bell kept.
std::string consoleTextFor(std::string_view cp437Text);

// Writes code page 437 text to standard output.
void writeConsoleText(std::string_view cp437Text);

// One key from the terminal when standard input is one (read in raw mode, the
// common escape sequences of the cursor and editing keys understood); Enter
// ("\r") at once when standard input is not a terminal or has ended.
KeyString readConsoleKey();

}  // namespace korvik
