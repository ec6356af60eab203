#include "app/command_line.h"

namespace korvik {

std::string usageText() {
  return "usage: korvik [--scale aspect|even] [--fullscreen] [--mute] [--no-visual-bell] "
         "[PICTURE]\n"
         "       korvik --headless --keys FILE [--dump FILE] [--trace FILE] "
         "[--no-colour-adapter] [PICTURE]\n"
         "       korvik --help | --version\n"
         "\n"
         "  --scale aspect      show the 640 x 200 screen in a 4:3 frame (default)\n"
         "  --scale even        show every screen pixel as the same block of whole window\n"
         "                      pixels, the shape near 4:3\n"
         "  --fullscreen        start in fullscreen (Alt+Enter toggles it)\n"
         "  --mute              play no sound\n"
         "  --no-visual-bell    do not flash the window's border for tones that cannot be\n"
         "                      heard (muted, or no sound device)\n"
         "  --headless          run without a window; the keyboard is a key script\n"
         "  --keys FILE         the key script (- for standard input)\n"
         "  --dump FILE         write the screen there when the run ends\n"
         "  --trace FILE        write one line per platform event there\n"
         "  --no-colour-adapter answer the colour adapter check with no\n"
         "  PICTURE             a picture file to open after the title screen; its\n"
         "                      directory becomes the one SAVE, LOAD and FILES use\n"
         "\n"
         "Key scripts: every character is the key that types it; named keys stand in\n"
         "angle brackets: <UP> <DOWN> <LEFT> <RIGHT> <ENTER> <BS> <ESC> <TAB> <F1>..<F10>\n"
         "<BREAK> <LT> <CHR:n> <EXT:n> <IDLE> <SNAP:path>, the pointer <MOVE:x,y>,\n"
         "<CLICK:x,y>, <DCLICK:x,y> (a double click), <DRAG:x1,y1,x2,y2>, <PRESS:x,y>\n"
         "and <RELEASE:x,y> (screen pixels), and <UNDO> <REDO> <SAVE> (Ctrl+Z, Ctrl+Y,\n"
         "Ctrl+S).\n"
         "Exit status: the program's own (0, or 1 after a fatal error), 2 for a key\n"
         "script that cannot be read or has a fault, 3 when a dump, trace or\n"
         "snapshot could not be written.\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  bool headless = false;
  bool keysGiven = false;
  bool windowOption = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    auto value = [&](std::string& target) {
      if (i + 1 >= arguments.size()) return false;
      target = arguments[++i];
      return true;
    };
    if (argument == "--help" || argument == "-h") {
      line.action = AppAction::ShowHelp;
      return {line, {}};
    }
    if (argument == "--version") {
      line.action = AppAction::ShowVersion;
      return {line, {}};
    }
    if (argument == "--headless") {
      headless = true;
    } else if (argument == "--keys") {
      if (!value(line.headless.keysPath)) return {std::nullopt, "--keys needs a file"};
      keysGiven = true;
    } else if (argument == "--dump") {
      if (!value(line.headless.dumpPath)) return {std::nullopt, "--dump needs a file"};
    } else if (argument == "--trace") {
      if (!value(line.headless.tracePath)) return {std::nullopt, "--trace needs a file"};
    } else if (argument == "--no-colour-adapter") {
      line.headless.noColourAdapter = true;
    } else if (argument == "--scale") {
      std::string word;
      if (!value(word)) return {std::nullopt, "--scale needs aspect or even"};
      const std::optional<ScaleMode> scale = parseScaleMode(word);
      if (!scale) return {std::nullopt, "--scale takes aspect or even, not " + word};
      line.scale = *scale;
      windowOption = true;
    } else if (argument == "--fullscreen") {
      line.fullscreen = true;
      windowOption = true;
    } else if (argument == "--mute") {
      line.mute = true;
      windowOption = true;
    } else if (argument == "--no-visual-bell") {
      line.visualBell = false;
      windowOption = true;
    } else if (!argument.empty() && argument[0] != '-') {
      if (!line.picturePath.empty()) return {std::nullopt, "only one picture file can be opened"};
      line.picturePath = argument;
    } else {
      return {std::nullopt, "unknown option " + argument};
    }
  }
  if (headless) {
    if (!keysGiven) return {std::nullopt, "--headless needs --keys FILE"};
    if (windowOption) return {std::nullopt, "window options do not go with --headless"};
    line.action = AppAction::RunHeadless;
  } else if (keysGiven || !line.headless.dumpPath.empty() || !line.headless.tracePath.empty() ||
             line.headless.noColourAdapter) {
    return {std::nullopt, "--keys, --dump, --trace and --no-colour-adapter need --headless"};
  }
  return {line, {}};
}

}  // namespace korvik
