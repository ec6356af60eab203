#include "editor/title_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "editor/dialog.h"
#include "editor/editor.h"

namespace korvik {

namespace {

constexpr int kTitleWidth = 40;
constexpr char kFullBlock = static_cast<char>(219);

// The word KORVIK in block letters, one pattern per distinct banner row: row 1,
// rows 2 to 4, row 5, rows 6 to 8, row 9, row 10. '#' is the full block.
constexpr std::array<std::string_view, 6> kBannerPatterns = {
    " ##  ##  ####  #####  ##  ## #### ##  ##", " ## ##  ##  ## ##  ## ##  ##  ##  ## ## ",
    " ####   ##  ## #####  ##  ##  ##  ####  ", " ## ##  ##  ## ## ##   #  #   ##  ## ## ",
    " ##  ## ##  ## ##  ##  ####   ##  ##  ##", " ##  ##  ####  ##  ##   ##   #### ##  ##",
};

constexpr bool everyPatternFillsTheRow() {
  for (std::string_view pattern : kBannerPatterns) {
    if (pattern.size() != kTitleWidth) return false;
  }
  return true;
}
static_assert(everyPatternFillsTheRow());

// Which pattern each of the ten rows prints, so that the strokes run straight
// through rows 2 to 4 and 6 to 8.
constexpr std::array<int, 10> kBannerRowPattern = {0, 1, 1, 1, 2, 3, 3, 3, 4, 5};

// The fixed colours of the even banner rows; the odd rows cycle.
constexpr std::array<int, 10> kBannerRowColour = {0, 2, 0, 4, 0, 6, 0, 9, 0, 11};

constexpr std::string_view kBoxLineOne = "   FLOWCHART  EDITOR  ";
constexpr std::string_view kBoxLineTwo = "  SYMBOLS LINES TEXT  ";
static_assert(kBoxLineOne.size() == 22 && kBoxLineTwo.size() == 22);

constexpr int kTitleBoxColour = 12;
constexpr int kPromptColour = 14;
constexpr int kNormalColour = 7;

std::string bannerRow(int pattern) {
  std::string row(kBannerPatterns[static_cast<std::size_t>(pattern)]);
  for (char& c : row) c = c == '#' ? kFullBlock : ' ';
  return row;
}

// The five rows of the title box: 8 blanks, then a 24-column double frame.
std::array<std::string, 5> titleBoxRows() {
  const auto frame = [](char left, std::string_view middle, char right) {
    return std::string(8, ' ') + left + std::string(middle) + right;
  };
  const std::string rule(22, static_cast<char>(205));
  const char side = static_cast<char>(186);
  return {
      frame(static_cast<char>(201), rule, static_cast<char>(187)),
      frame(side, kBoxLineOne, side),
      frame(side, std::string(22, ' '), side),
      frame(side, kBoxLineTwo, side),
      frame(static_cast<char>(200), rule, static_cast<char>(188)),
  };
}

void drawTitlePass(Editor& editor, int titleColour) {
  editor.door.locateText(CallSite::TitleHome, 1, 1);
  for (std::size_t row = 0; row < kBannerRowPattern.size(); ++row) {
    const bool cycling = row % 2 == 0;
    editor.door.setTextColour(CallSite::TitleBannerColour,
                              cycling ? titleColour : kBannerRowColour[row]);
    // Each row fills the 40 columns, so the next one starts on the next row.
    editor.door.printText(CallSite::TitleBannerRow, bannerRow(kBannerRowPattern[row]));
  }
  for (int line = 0; line < 5; ++line) {
    editor.door.printText(CallSite::TitleGap, "", LineEnd::Newline);
  }
  editor.door.setTextColour(CallSite::TitleBoxColour, kTitleBoxColour);
  // A 32-character row does not fit behind the previous one, so each starts on
  // the next screen row.
  for (const std::string& row : titleBoxRows()) {
    editor.door.printText(CallSite::TitleBoxRow, row);
  }
  editor.door.setTextColour(CallSite::TitlePromptColour, kPromptColour);
  editor.door.locateText(CallSite::TitlePromptPlace, 23, 10);
  editor.door.printText(CallSite::TitlePrompt, "press a key to continue", LineEnd::Newline);
  editor.door.setTextColour(CallSite::TitleNormalColour, kNormalColour);
}

}  // namespace

void checkColourAdapter(Editor& editor) {
  if (editor.door.colourAdapterPresent()) return;
  // Nothing has switched the display yet: the lines reach the terminal the
  // program was started from.
  editor.door.printText(CallSite::AdapterMessage,
                        "YOU MUST RUN THIS PROGRAM ON A SYSTEM WITH A COLOR MONITOR ADAPTER",
                        LineEnd::Newline);
  editor.door.printText(CallSite::AdapterGap, "", LineEnd::Newline);
  editor.door.printText(CallSite::AdapterBye, "                         - BYE -", LineEnd::Newline);
  waitForKey(editor);
  editor.door.endProgram(ExitStatus::Failure);
}

void showTitleScreen(Editor& editor) {
  editor.door.setTextMode40(CallSite::TitleMode);
  editor.door.hideFunctionKeyLine();
  editor.door.clearScreen(CallSite::TitleClear);
  editor.door.locateText(CallSite::TitleCursorOff, std::nullopt, std::nullopt,
                         CursorVisibility::Hidden);

  int titleColour = 1;
  editor.door.expectInput(InputWait{.kind = WaitKind::AnyKey});
  KeyString key;
  // A key read at the start of a pass still lets that pass draw; the host
  // paces the passes.
  while (key.empty()) {
    key = editor.door.pollKey();
    titleColour = titleColour >= 15 ? 1 : titleColour + 1;
    drawTitlePass(editor, titleColour);
  }
  editor.door.locateText(CallSite::TitleCursorOn, std::nullopt, std::nullopt,
                         CursorVisibility::Shown);
}

}  // namespace korvik
