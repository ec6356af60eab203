#include "editor/dialog.h"

#include <string>

#include "editor/editor_state.h"
#include "editor/guarded_services.h"
#include "platform/keyboard.h"
#include "platform/screen_services.h"
#include "platform/text_services.h"

namespace korvik {

namespace {

// The box stands in mid-screen over the drawing area; its prompt starts at
// row 12, column 31, inside the inner frame.
constexpr int kBoxLeft = 232;
constexpr int kBoxTop = 80;
constexpr int kBoxRight = 488;
constexpr int kBoxBottom = 104;
constexpr int kPromptRow = 12;
constexpr int kPromptColumn = 31;

// One store for every box: at most one box is open at a time. The 257 x 25
// area needs 829 bytes of it.
constexpr std::size_t kSaveUnderCapacity = 3188;

constexpr char kCursorLeft = 29;
constexpr char kEnter = 13;
constexpr char kBackspace = 8;

StampImage& dialogSaveUnder() {
  static StampImage saveUnder;
  return saveUnder;
}

KeyString nextKey() {
  KeyString key;
  while (key.empty()) key = pollKey();
  return key;
}

// Codes the field takes as characters of its result: everything but NUL (the
// extended keys), Backspace, Tab to Enter's neighbours and 28 to 31.
bool acceptedInField(unsigned char code) {
  return (code >= 1 && code <= 7) || (code >= 14 && code <= 27) || code >= 32;
}

}  // namespace

void openDialog(std::string_view prompt) {
  dialogSaveUnder() =
      guarded::captureImage(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, kSaveUnderCapacity);
  guarded::fillBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, Colour::Background);
  guarded::drawBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, Colour::Foreground);
  guarded::drawBox(kBoxLeft + 2, kBoxTop + 2, kBoxRight - 2, kBoxBottom - 2, Colour::Foreground);
  guarded::locateText(kPromptRow, kPromptColumn);
  guarded::printText(prompt);
}

void waitForKey() {
  editorState().lastKey = nextKey();
}

std::string readEntryField(int row, int column, int maxLength, char fillChar) {
  guarded::locateText(row, column, CursorVisibility::Shown);
  guarded::printText(std::string(static_cast<std::size_t>(maxLength), fillChar));
  guarded::locateText(row, column, CursorVisibility::Shown);

  std::string result;
  for (;;) {
    const KeyString key = nextKey();
    const char first = key[0];  // NUL for an extended key
    if (first == kEnter) {
      guarded::locateText(std::nullopt, std::nullopt, CursorVisibility::Hidden);
      return result;
    }
    if (first == kBackspace) {
      if (!result.empty()) {
        // Step back onto the last character, put the template back over it
        // and step back again, so the position is on the freed cell.
        guarded::printText(std::string{kCursorLeft, fillChar, kCursorLeft});
        result.pop_back();
      }
      continue;
    }
    if (static_cast<int>(result.size()) >= maxLength) continue;
    if (acceptedInField(static_cast<unsigned char>(first))) {
      guarded::printText(std::string(1, first));
      result.push_back(first);
    }
  }
}

void closeDialog() {
  guarded::fillBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, Colour::Background);
  guarded::stampImage(kBoxLeft, kBoxTop, dialogSaveUnder());
}

void showNotice(std::string_view text) {
  openDialog(text);
  waitForKey();
  closeDialog();
}

}  // namespace korvik
