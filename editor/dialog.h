#pragma once

#include <string>
#include <string_view>

#include "platform/machine/host.h"
#include "platform/machine/input_wait.h"

namespace korvik {

struct Editor;

// The template character of every entry field: the diamond, code 4.
constexpr char kFieldFillChar = 4;

// The one framed prompt box in mid-screen with its save-under, and the
// single-line entry field read inside it.
void openDialog(Editor& editor, std::string_view prompt);
// Tells the host what is awaited, then polls until any key comes and returns
// it; the main loop and the colour-adapter message wait for their key the
// same way.
KeyString waitForKey(Editor& editor, const InputWait& wait = {});
// The same for a key or, while the wait takes them, a pointer event.
InputEvent waitForInput(Editor& editor, const InputWait& wait);
// The field's characters until Enter; the host hears it waits for an entry
// field (or, with WaitKind::YesNo, for an answer).
std::string readEntryField(Editor& editor, int row, int column, int maxLength, char fillChar);
std::string readEntryField(Editor& editor, int row, int column, int maxLength, char fillChar,
                           WaitKind kind);
// The same with the field holding `typed` already, as if it had been typed:
// a refused answer given back to be mended.
std::string readEntryField(Editor& editor, int row, int column, int maxLength, char fillChar,
                           WaitKind kind, std::string typed);
void closeDialog(Editor& editor);

// The yes/no box: the prompt and a one-character answer. True only for a
// typed Y (either case); Enter alone or anything else is no. The box stays
// open for the caller to close (or to draw over).
bool askYesNo(Editor& editor, std::string_view prompt);

// A box that only tells: opened with the text, closed again after any key or
// click (a click outside the box then acts where it was made).
void showNotice(Editor& editor, std::string_view text);

}  // namespace korvik
