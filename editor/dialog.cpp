#include "editor/dialog.h"

#include <string>
#include <utility>

#include "editor/editor.h"
#include "editor/pointer_gestures.h"
#include "editor/status_report.h"
#include "platform/machine/key_codes.h"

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
// The answer of the yes/no box follows a 14-character prompt.
constexpr int kAnswerColumn = 46;

// One store for every box: at most one box is open at a time. The 257 x 25
// area needs 829 bytes of it.
constexpr std::size_t kSaveUnderCapacity = 3188;

// Codes the field takes as characters of its result: everything but NUL (the
// extended keys), Backspace, Tab to Enter's neighbours and 28 to 31.
bool acceptedInField(unsigned char code) {
  return (code >= 1 && code <= 7) || (code >= 14 && code <= 27) || code >= 32;
}

}  // namespace

void openDialog(Editor& editor, std::string_view prompt) {
  editor.dialogSaveUnder = editor.door.captureImage(CallSite::DialogSaveUnder, kBoxLeft, kBoxTop,
                                                    kBoxRight, kBoxBottom, kSaveUnderCapacity);
  editor.door.fillBox(CallSite::DialogBlank, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom,
                      Colour::Background);
  editor.door.drawBox(CallSite::DialogOuterFrame, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom,
                      Colour::Foreground);
  editor.door.drawBox(CallSite::DialogInnerFrame, kBoxLeft + 2, kBoxTop + 2, kBoxRight - 2,
                      kBoxBottom - 2, Colour::Foreground);
  editor.door.locateText(CallSite::DialogPromptPlace, kPromptRow, kPromptColumn);
  editor.door.printText(CallSite::DialogPrompt, prompt);
  editor.dialogPrompt = prompt;
}

KeyString waitForKey(Editor& editor, const InputWait& wait) {
  editor.door.expectInput(wait);
  KeyString key;
  while (key.empty()) key = editor.door.pollKey();
  return key;
}

InputEvent waitForInput(Editor& editor, const InputWait& wait) {
  editor.door.expectInput(wait);
  InputEvent input;
  while (input.empty()) input = editor.door.pollInput();
  return input;
}

std::string readEntryField(Editor& editor, int row, int column, int maxLength, char fillChar) {
  return readEntryField(editor, row, column, maxLength, fillChar, WaitKind::EntryField);
}

std::string readEntryField(Editor& editor, int row, int column, int maxLength, char fillChar,
                           WaitKind kind) {
  return readEntryField(editor, row, column, maxLength, fillChar, kind, {});
}

std::string readEntryField(Editor& editor, int row, int column, int maxLength, char fillChar,
                           WaitKind kind, std::string typed) {
  editor.door.locateText(CallSite::FieldPlace, row, column, CursorVisibility::Shown);
  editor.door.printText(CallSite::FieldTemplate,
                        std::string(static_cast<std::size_t>(maxLength), fillChar));
  editor.door.locateText(CallSite::FieldStart, row, column, CursorVisibility::Shown);

  const InputWait wait{.kind = kind, .prompt = editor.dialogPrompt, .fieldLength = maxLength};
  std::string result = std::move(typed);
  if (static_cast<int>(result.size()) > maxLength) {
    result.resize(static_cast<std::size_t>(maxLength));
  }
  if (!result.empty()) editor.door.printText(CallSite::FieldEcho, result);
  for (;;) {
    const KeyString key = waitForKey(editor, wait);
    const char first = key[0];  // NUL for an extended key
    if (first == key::Enter) {
      editor.door.locateText(CallSite::FieldCursorOff, std::nullopt, std::nullopt,
                             CursorVisibility::Hidden);
      return result;
    }
    if (first == key::Backspace) {
      if (!result.empty()) {
        // Step back onto the last character, put the template back over it
        // and step back again, so the position is on the freed cell.
        editor.door.printText(CallSite::FieldRubOut,
                              std::string{key::CursorLeft, fillChar, key::CursorLeft});
        result.pop_back();
      }
      continue;
    }
    if (static_cast<int>(result.size()) >= maxLength) continue;
    if (acceptedInField(static_cast<unsigned char>(first))) {
      editor.door.printText(CallSite::FieldEcho, std::string(1, first));
      result.push_back(first);
    }
  }
}

void closeDialog(Editor& editor) {
  editor.door.fillBox(CallSite::DialogClear, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom,
                      Colour::Background);
  editor.door.stampImage(CallSite::DialogRestore, kBoxLeft, kBoxTop, editor.dialogSaveUnder);
}

bool askYesNo(Editor& editor, std::string_view prompt) {
  openDialog(editor, prompt);
  const std::string answer =
      readEntryField(editor, kPromptRow, kAnswerColumn, 1, kFieldFillChar, WaitKind::YesNo);
  return !answer.empty() && (answer[0] == 'Y' || answer[0] == 'y');
}

void showNotice(Editor& editor, std::string_view text) {
  openDialog(editor, text);
  // On the work screen the host's status line shows what the command has
  // switched already while the notice waits (LINES, TEXT).
  if (editor.statusShown) reportEditorStatus(editor);
  const InputWait wait{.kind = WaitKind::AnyKey, .pointerEvents = true};
  for (;;) {
    const InputEvent input = waitForInput(editor, wait);
    if (!input.pointer) break;
    if (pointerClosesNotice(editor, *input.pointer, Point{kBoxLeft, kBoxTop},
                            Point{kBoxRight, kBoxBottom})) {
      break;
    }
  }
  closeDialog(editor);
}

}  // namespace korvik
