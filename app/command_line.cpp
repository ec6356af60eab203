/*
 * Turns the program's arguments into a CommandLine, or into one message saying what is wrong.
 * parseCommandLine walks the arguments once. It offers each one first to the headless options,
 * then to the window options, and takes any other word not beginning with '-' as the picture path.
 * The helpers move the shared index past any value they consume. A Seen record gathers what
 * CommandLine cannot hold, and checkTogether reads it after the loop to refuse mixtures and to
 * choose the headless action.
 */
#include "app/command_line.h"

namespace korvik {

// The whole help text as one literal; main prints it for --help and after every parse problem.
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

namespace {

// What the arguments read so far say besides the options' values.
struct Seen {
  // Set by --headless; checkTogether turns it into AppAction::RunHeadless once every argument is
  // read.
  bool headless = false;
  // Set by --keys; checkTogether requires it with --headless and refuses it without.
  bool keysGiven = false;
  // Set by parseCommandLine whenever takeWindowOption claims an argument; checkTogether refuses it
  // beside --headless.
  bool windowOption = false;
};

// The value after the option at arguments[i], moving i past it; nothing when
// the arguments end.
std::optional<std::string> valueAfter(const std::vector<std::string>& arguments, std::size_t& i) {
  // The next argument is taken whatever it looks like, so "--dump --mute" makes the dump path
  // "--mute". Example: {"--keys", "k.txt"} with i = 0 yields "k.txt" and leaves i at 1, so the
  // caller's ++i goes on at 2.
  if (i + 1 >= arguments.size()) return std::nullopt;
  return arguments[++i];
}

// An option of the headless runner; false when the argument is none. What is
// wrong with it goes to `problem`.
bool takeHeadlessOption(const std::vector<std::string>& arguments, std::size_t& i,
                        CommandLine& line, Seen& seen, std::string& problem) {
  const std::string& argument = arguments[i];
  // The three file options share one branch by pointing at the field to fill; any other argument
  // leaves the pointer null.
  std::string* path = argument == "--keys"    ? &line.headless.keysPath
                      : argument == "--dump"  ? &line.headless.dumpPath
                      : argument == "--trace" ? &line.headless.tracePath
                                              : nullptr;
  if (path != nullptr) {
    const std::optional<std::string> value = valueAfter(arguments, i);
    // A missing file sets the problem and leaves the path untouched; the caller still gets true
    // and stops on the problem.
    if (!value) problem = argument + " needs a file";
    if (value) *path = *value;
    if (argument == "--keys") seen.keysGiven = true;
  } else if (argument == "--headless") {
    // Only recorded here, so --headless may come before or after the options that need it.
    seen.headless = true;
  } else if (argument == "--no-colour-adapter") {
    line.headless.noColourAdapter = true;
  } else {
    return false;
  }
  return true;
}

// An option of the window; false when the argument is none.
bool takeWindowOption(const std::vector<std::string>& arguments, std::size_t& i, CommandLine& line,
                      std::string& problem) {
  const std::string& argument = arguments[i];
  if (argument == "--scale") {
    const std::optional<std::string> word = valueAfter(arguments, i);
    // parseScaleMode runs only when a word followed; the two checks below tell a missing word
    // apart from an unknown one.
    const std::optional<ScaleMode> scale = word ? parseScaleMode(*word) : std::nullopt;
    if (!word) problem = "--scale needs aspect or even";
    if (word && !scale) problem = "--scale takes aspect or even, not " + *word;
    if (scale) line.scale = *scale;
  } else if (argument == "--fullscreen") {
    line.fullscreen = true;
  } else if (argument == "--mute") {
    line.mute = true;
  } else if (argument == "--no-visual-bell") {
    // This option turns the bell off, so it clears a field that starts true.
    line.visualBell = false;
  } else {
    return false;
  }
  return true;
}

// Whether the options go together; what is wrong, or nothing.
std::optional<std::string> checkTogether(CommandLine& line, const Seen& seen) {
  // Example: "--headless --keys k.txt --mute" passes the keys check but is refused on the window
  // option.
  if (seen.headless) {
    if (!seen.keysGiven) return "--headless needs --keys FILE";
    if (seen.windowOption) return "window options do not go with --headless";
    line.action = AppAction::RunHeadless;
  } else if (seen.keysGiven || !line.headless.dumpPath.empty() ||
             !line.headless.tracePath.empty() || line.headless.noColourAdapter) {
    // Without --headless, any headless-only option is refused; the dump and trace paths count as
    // given when they are non-empty.
    return "--keys, --dump, --trace and --no-colour-adapter need --headless";
  }
  return std::nullopt;
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  Seen seen;
  // i is shared with the helpers, which move it past any option value, so the loop's ++i lands on
  // the next option.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Checked before anything else in each argument, so "--help --bogus" shows the help, while in
    // "--bogus --help" the unknown option is reported first.
    if (argument == "--help" || argument == "-h" || argument == "--version") {
      line.action = argument == "--version" ? AppAction::ShowVersion : AppAction::ShowHelp;
      return {line, {}};
    }
    std::string problem;
    // problem is fresh for each argument; a helper that claims an argument may still fill it, and
    // the check after the branches stops the walk on it.
    if (!takeHeadlessOption(arguments, i, line, seen, problem)) {
      if (takeWindowOption(arguments, i, line, problem)) {
        seen.windowOption = true;
      } else if (!argument.empty() && argument[0] != '-') {
        // A second picture is refused instead of replacing the first.
        if (!line.picturePath.empty()) return {std::nullopt, "only one picture file can be opened"};
        line.picturePath = argument;
      } else {
        return {std::nullopt, "unknown option " + argument};
      }
    }
    if (!problem.empty()) return {std::nullopt, problem};
  }
  // Combination rules run only after the loop, since --headless may come after the options that
  // depend on it.
  if (auto problem = checkTogether(line, seen)) return {std::nullopt, *problem};
  return {line, {}};
}

}  // namespace korvik
