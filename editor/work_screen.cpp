#include "editor/work_screen.h"

#include <array>
#include <string_view>

#include "editor/editor.h"

namespace korvik {

namespace {

// The menu words at column 3 of their text rows. A line break after a word
// only moves to the next row; after "QUIT" on row 24 it would scroll, and
// "FILES" is followed by the empty row 22.
struct MenuWord {
  int row;
  std::string_view word;
  LineEnd end;
};

constexpr std::array<MenuWord, 9> kMenuWords = {{
    {15, "SAVE", LineEnd::Newline},
    {16, "LOAD", LineEnd::Newline},
    {17, "PRINT", LineEnd::Newline},
    {18, "TEXT ", LineEnd::Newline},
    {19, "GRID", LineEnd::Newline},
    {20, "LINES", LineEnd::Newline},
    {21, "FILES", LineEnd::None},
    {23, "CLEAR", LineEnd::Newline},
    {24, "QUIT", LineEnd::None},
}};

constexpr int kMenuColumn = 3;

// The marks stand in the columns just left and just right of the word: TEXT
// on row 18 (the right mark over the blank printed after it), LINES on row 20.
struct MarkPlace {
  int row;
  int rightColumn;
};
constexpr MarkPlace kTextMarks{18, 7};
constexpr MarkPlace kLinesMarks{20, 8};
constexpr int kMarkLeftColumn = kMenuColumn - 1;

void drawPaletteGrid(Editor& editor) {
  editor.door.drawLine(CallSite::PaletteMiddle, 40, 0, 40, 100);
  editor.door.drawLine(CallSite::PaletteTop, 0, 0, 80, 0);
  // The row borders stop one pixel short of both edges: x 0 and x 80 are the
  // marker columns of the selected cell.
  for (int y = 20; y <= 100; y += 20) {
    editor.door.drawLine(CallSite::PaletteRowBorder, 1, y, 79, y);
  }
  editor.door.drawBox(CallSite::MenuFrame, 0, 104, 80, 199, Colour::Foreground);
}

template <std::size_t N>
void drawSolidFigure(Editor& editor, const std::array<std::array<int, 4>, N>& lines, int seedX,
                     int seedY) {
  for (const auto& line : lines) {
    editor.door.drawLine(CallSite::IconOutline, line[0], line[1], line[2], line[3]);
  }
  editor.door.floodFill(CallSite::IconFill, seedX, seedY, Colour::Foreground, Colour::Foreground);
}

// The palette's icons in their drawing order, which matters: each fill stops
// at whatever was drawn before it. PROC, IPOP, DOC, PREP and DESC first.
void drawUpperIcons(Editor& editor) {
  // PROC
  editor.door.fillBox(CallSite::ProcIcon, 4, 4, 36, 16, Colour::Foreground);

  drawSolidFigure<4>(editor, {{{52, 4, 76, 4}, {76, 4, 68, 16}, {68, 16, 44, 16}, {44, 16, 52, 4}}},
                     60,
                     10);  // IPOP

  drawSolidFigure<6>(editor,
                     {{{4, 24, 36, 24},
                       {36, 24, 36, 32},
                       {36, 32, 24, 32},
                       {24, 32, 12, 36},
                       {12, 36, 4, 36},
                       {4, 36, 4, 24}}},
                     16, 28);  // DOC

  drawSolidFigure<6>(editor,
                     {{{44, 30, 52, 24},
                       {52, 24, 68, 24},
                       {68, 24, 76, 30},
                       {76, 30, 68, 36},
                       {68, 36, 52, 36},
                       {52, 36, 44, 30}}},
                     60, 30);  // PREP

  drawSolidFigure<4>(editor,
                     {{{4, 50, 20, 44}, {20, 44, 36, 50}, {36, 50, 20, 56}, {20, 56, 4, 50}}}, 16,
                     50);  // DESC
}

// Then TAPE, AUX, TERM and DISK.
void drawLowerIcons(Editor& editor) {
  // TAPE: a disc with the default aspect and a two-pixel tail.
  editor.door.drawEllipse(CallSite::TapeIconDisc, 58, 50, 13);
  drawSolidFigure<2>(editor, {{{60, 55, 76, 55}, {60, 54, 76, 54}}}, 60, 50);

  // AUX
  editor.door.fillBox(CallSite::AuxIcon, 12, 66, 34, 74, Colour::Foreground);

  drawSolidFigure<4>(editor,
                     {{{44, 68, 76, 64}, {76, 64, 76, 76}, {76, 76, 44, 76}, {44, 76, 44, 68}}}, 64,
                     68);  // TERM

  // DISK: an outlined right end, the near half on the left, a solid body.
  editor.door.drawEllipse(
      CallSite::DiskIconEnd, 32, 90, 6,
      EllipseOptions{.colour = Colour::Foreground, .arc = std::nullopt, .aspect = 2.0});
  editor.door.drawEllipse(
      CallSite::DiskIconNearHalf, 8, 90, 6,
      EllipseOptions{
          .colour = Colour::Foreground, .arc = Arc{0.5 * kPi, 1.5 * kPi}, .aspect = 2.0});
  drawSolidFigure<2>(editor, {{{8, 84, 32, 84}, {8, 96, 32, 96}}}, 16, 88);

  // The eraser's cell stays empty.
}

void drawIcons(Editor& editor) {
  drawUpperIcons(editor);
  drawLowerIcons(editor);
}

void writeMenuWords(Editor& editor) {
  for (const MenuWord& entry : kMenuWords) {
    editor.door.locateText(CallSite::MenuWordPlace, entry.row, kMenuColumn);
    editor.door.printText(CallSite::MenuWord, entry.word, entry.end);
  }
}

}  // namespace

void drawWorkScreen(Editor& editor) {
  drawPaletteGrid(editor);
  drawIcons(editor);
  writeMenuWords(editor);
  if (editor.state.drawingMode != DrawingMode::Symbols) {
    printModeMarks(editor, editor.state.drawingMode, "*");
  }
}

void printModeMarks(Editor& editor, DrawingMode mode, std::string_view mark) {
  const MarkPlace& place = mode == DrawingMode::Text ? kTextMarks : kLinesMarks;
  editor.door.locateText(CallSite::ModeMarkLeftPlace, place.row, kMarkLeftColumn);
  editor.door.printText(CallSite::ModeMarkLeft, mark);
  editor.door.locateText(CallSite::ModeMarkRightPlace, place.row, place.rightColumn);
  editor.door.printText(CallSite::ModeMarkRight, mark);
}

}  // namespace korvik
