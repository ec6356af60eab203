#pragma once

#include <string>
#include <string_view>

namespace korvik {

// The one framed prompt box in mid-screen with its save-under, and the
// single-line entry field read inside it.
void openDialog(std::string_view prompt);
void waitForKey();
std::string readEntryField(int row, int column, int maxLength, char fillChar);
void closeDialog();

}  // namespace korvik
