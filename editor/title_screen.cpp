#include "editor/title_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "editor/dialog.h"
#include "editor/editor.h"
#include "editor/guarded_services.h"
#include "platform/machine/adapter.h"
#include "platform/machine/input_wait.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/program_end.h"
#include "platform/machine/text_services.h"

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
  guarded::locateText(editor, CallSite::TitleHome, 1, 1);
  for (std::size_t row = 0; row < kBannerRowPattern.size(); ++row) {
    const bool cycling = row % 2 == 0;
    guarded::setTextColour(editor, CallSite::TitleBannerColour,
                           cycling ? titleColour : kBannerRowColour[row]);
    // Each row fills the 40 columns, so the next one starts on the next row.
    guarded::printText(editor, CallSite::TitleBannerRow, bannerRow(kBannerRowPattern[row]));
  }
  for (int line = 0; line < 5; ++line) {
    guarded::printText(editor, CallSite::TitleGap, "", LineEnd::Newline);
  }
  guarded::setTextColour(editor, CallSite::TitleBoxColour, kTitleBoxColour);
  // A 32-character row does not fit behind the previous one, so each starts on
  // the next screen row.
  for (const std::string& row : titleBoxRows()) {
    guarded::printText(editor, CallSite::TitleBoxRow, row);
  }
  guarded::setTextColour(editor, CallSite::TitlePromptColour, kPromptColour);
  guarded::locateText(editor, CallSite::TitlePromptPlace, 23, 10);
  guarded::printText(editor, CallSite::TitlePrompt, "press a key to continue", LineEnd::Newline);
  guarded::setTextColour(editor, CallSite::TitleNormalColour, kNormalColour);
}

}  // namespace

void checkColourAdapter(Editor& editor) {
  if (colourAdapterPresent(editor.machine)) return;
  // Nothing has switched the display yet: the lines reach the terminal the
  // program was started from.
  guarded::printText(editor, CallSite::AdapterMessage,
                     "YOU MUST RUN THIS PROGRAM ON A SYSTEM WITH A COLOR MONITOR ADAPTER",
                     LineEnd::Newline);
  guarded::printText(editor, CallSite::AdapterGap, "", LineEnd::Newline);
  guarded::printText(editor, CallSite::AdapterBye, "                         - BYE -",
                     LineEnd::Newline);
  waitForKey(editor);
  endProgram(editor.machine, ExitStatus::Failure);
}

void showTitleScreen(Editor& editor) {
  guarded::setTextMode40(editor, CallSite::TitleMode);
  hideFunctionKeyLine(editor.machine);
  guarded::clearScreen(editor, CallSite::TitleClear);
  guarded::locateText(editor, CallSite::TitleCursorOff, std::nullopt, std::nullopt,
                      CursorVisibility::Hidden);

  int titleColour = 1;
  announceInputWait(editor.machine, InputWait{.kind = WaitKind::AnyKey});
  KeyString key;
  // A key read at the start of a pass still lets that pass draw; the host
  // paces the passes.
  while (key.empty()) {
    key = pollKey(editor.machine);
    titleColour = titleColour >= 15 ? 1 : titleColour + 1;
    drawTitlePass(editor, titleColour);
  }
  guarded::locateText(editor, CallSite::TitleCursorOn, std::nullopt, std::nullopt,
                      CursorVisibility::Shown);
}

}  // namespace korvik
