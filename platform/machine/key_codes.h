#pragma once

namespace korvik {

// The codes of the keys the program itself looks for. A key with a character
// code arrives as that one character; the cursor keys arrive as character 0
// followed by their scan code (see extendedKey).
namespace key {

constexpr char Backspace = 8;
constexpr char Enter = 13;
// Printed, it moves the text position one column to the left.
constexpr char CursorLeft = 29;

// Ctrl+Z and Ctrl+Y: on the work screen, undo and redo.
constexpr char CtrlZ = 26;
constexpr char CtrlY = 25;
// Ctrl+S: on the work screen, the drawing saved again to its file.
constexpr char CtrlS = 19;

constexpr int UpScanCode = 72;
constexpr int LeftScanCode = 75;
constexpr int RightScanCode = 77;
constexpr int DownScanCode = 80;

}  // namespace key

}  // namespace korvik
