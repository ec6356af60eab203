#pragma once

#include <string>
#include <string_view>

namespace korvik {

// The template character of every entry field: the diamond, code 4.
constexpr char kFieldFillChar = 4;

// The one framed prompt box in mid-screen with its save-under, and the
// single-line entry field read inside it.
void openDialog(std::string_view prompt);
// Polls until any key comes and leaves it in lastKey; the main loop and the
// colour-adapter message wait for their key the same way.
void waitForKey();
std::string readEntryField(int row, int column, int maxLength, char fillChar);
void closeDialog();

// A box that only tells: opened with the text, closed again after any key.
void showNotice(std::string_view text);

}  // namespace korvik
