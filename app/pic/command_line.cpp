/*
 * Parses the korvik-pic arguments. The first word picks a command from kCommands, or help or
 * version. Each later argument is then a file, an option checked against what that command takes,
 * or "--", after which every argument is a file. A fault in a single argument returns at once with
 * its message. checkWhole then judges the file count for the command and the clash between --scale
 * and --size. wordOf maps a command back to its word for the messages.
 */
#include "app/pic/command_line.h"

#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "app/pic/png_input.h"

namespace korvik::pic {
namespace {

struct CommandName {
  std::string_view word;
  Command command;
};

// The one table of command words: takeCommandWord looks words up in it and wordOf looks commands
// up, so a command left out here can neither be typed nor named in a message.
constexpr std::array<CommandName, 10> kCommands = {{
    {"info", Command::Info},
    {"to-png", Command::ToPng},
    {"to-svg", Command::ToSvg},
    {"from-png", Command::FromPng},
    {"describe", Command::Describe},
    {"to-mermaid", Command::ToMermaid},
    {"to-dot", Command::ToDot},
    {"to-json", Command::ToJson},
    {"from-mermaid", Command::FromMermaid},
    {"from-dot", Command::FromDot},
}};

// The commands that read the chart a picture shows and write it as text.
bool writesChartText(Command command) {
  // These three take an optional output file, where the other converters need one.
  return command == Command::ToMermaid || command == Command::ToDot || command == Command::ToJson;
}

// Big enough for any page or thumbnail, small enough that the image fits in
// memory many times over.
constexpr int kLargestScale = 16;
constexpr int kLargestSize = 8192;

// from_chars must consume the whole text and the value must lie in [lowest, highest]. For example
// "12" with 1..16 gives 12, while "12x", "", " 12", "+12", "0" and a value too big for int give
// nothing.
std::optional<int> wholeNumber(const std::string& text, int lowest, int highest) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || rest != end || value < lowest || value > highest) return {};
  return value;
}

bool takesOption(Command command, std::string_view option) {
  // --paper is for to-png, to-svg and from-png; --strip for the two image outputs; --scale and
  // --size for to-png only. Any other option, known or not, is refused.
  const bool image = command == Command::ToPng || command == Command::ToSvg;
  if (option == "--paper") return image || command == Command::FromPng;
  if (option == "--strip") return image;
  if (option == "--scale" || option == "--size") return command == Command::ToPng;
  return false;
}

std::string wordOf(Command command) {
  // Help and Version are not in the table, so they give an empty word.
  for (const CommandName& name : kCommands) {
    if (name.command == command) return std::string(name.word);
  }
  return {};
}

}  // namespace

std::string picUsageText() {
  // kAcceptedPng comes from png_input.h and is spliced into the text, so the help states what
  // from-png accepts.
  return std::string(
             "usage: korvik-pic info FILE...\n"
             "       korvik-pic to-png [--scale N | --size N] [--paper] [--strip] IN.PIC "
             "OUT.png\n"
             "       korvik-pic to-svg [--paper] [--strip] IN.PIC OUT.svg\n"
             "       korvik-pic from-png [--paper] IN.png OUT.PIC\n"
             "       korvik-pic describe IN.PIC\n"
             "       korvik-pic to-mermaid | to-dot | to-json IN.PIC [OUT]\n"
             "       korvik-pic from-mermaid IN.mmd OUT.PIC\n"
             "       korvik-pic from-dot IN.dot OUT.PIC\n"
             "       korvik-pic --help | --version\n"
             "\n"
             "  info      say for each file whether it is a KORVIK picture file (and why not),\n"
             "            with its header fields and size\n"
             "  to-png    the picture as a PNG, by default in the 4:3 shape a person sees\n"
             "  to-svg    the picture as vector rectangles, sharp at any zoom\n"
             "  from-png  a black and white PNG as a picture file, written whole or not at "
             "all\n"
             "  describe  the chart the picture shows, in plain English: symbols, lines\n"
             "            between them, labels, and marks that are none of these\n"
             "  to-mermaid, to-dot, to-json\n"
             "            that chart as a Mermaid flowchart, a Graphviz graph or JSON,\n"
             "            into OUT or, without it, to standard output\n"
             "  from-mermaid  a Mermaid flowchart (flowchart TD|TB|LR, the nine symbols'\n"
             "            shapes, --> edges) laid out in the 5 x 5 grid and drawn\n"
             "  from-dot  a Graphviz digraph (rankdir TB or LR, shape= box, note, diamond,\n"
             "            box3d, cylinder, parallelogram, hexagon, circle, ellipse) the same way\n"
             "\n"
             "  --scale N every pixel N wide and 2N high, exact (N from 1 to 16)\n"
             "  --size N  the 4:3 shape with its longer side N pixels (1 to 8192)\n"
             "  --paper   black on white (from-png: black is the drawing)\n"
             "  --strip   keep columns 0 to 80, which a saved picture holds black\n"
             "\n"
             "from-png accepts ") +
         kAcceptedPng +
         ".\n"
         "\n"
         "Exit status: 0 done (info: every file is a picture file); 1 an input is not\n"
         "accepted (not a picture file, cut short, a PNG of another size or colours, a\n"
         "Mermaid chart that cannot be read or does not fit);\n"
         "2 the command line is wrong; 3 a file could not be read or written.\n";
}

namespace {

// The command the first word names; false for a word that names none.
bool takeCommandWord(const std::string& first, PicCommandLine& line) {
  // Only the first argument can name the command; "help" is a command word here but not later in
  // the line.
  if (first == "--help" || first == "-h" || first == "help") {
    line.command = Command::Help;
    return true;
  }
  if (first == "--version") {
    line.command = Command::Version;
    return true;
  }
  // A linear search of the table; matching is exact and case-sensitive.
  for (const CommandName& name : kCommands) {
    if (first == name.word) {
      line.command = name.command;
      return true;
    }
  }
  return false;
}

// The option at arguments[i], with its value when it takes one (i then moves
// past the value); what is wrong with it, or nothing.
std::optional<std::string> takeOption(const std::vector<std::string>& arguments, std::size_t& i,
                                      PicCommandLine& line) {
  const std::string& argument = arguments[i];
  // Runs before the option is recognised, so an unknown option and a known one the command does
  // not take both get this message.
  if (!takesOption(line.command, argument)) {
    return wordOf(line.command) + " takes no option " + argument;
  }
  if (argument == "--paper") {
    line.view.paper = true;
  } else if (argument == "--strip") {
    line.view.strip = true;
  } else {
    // Only --scale and --size reach here, since the check above refused every other option.
    const bool scale = argument == "--scale";
    const int highest = scale ? kLargestScale : kLargestSize;
    std::optional<int> value;
    // A value is read only when one follows. Example: "--size 9000" fails the 8192 limit and gives
    // "--size needs a whole number from 1 to 8192".
    if (i + 1 < arguments.size()) value = wholeNumber(arguments[++i], 1, highest);
    if (!value) return argument + " needs a whole number from 1 to " + std::to_string(highest);
    (scale ? line.view.scale : line.view.size) = value;
  }
  return std::nullopt;
}

// What is wrong with the options and files together, or nothing.
std::optional<std::string> checkWhole(const PicCommandLine& line) {
  // A repeated --scale simply overwrites the earlier one, but giving both --scale and --size is
  // refused.
  if (line.view.scale && line.view.size) return "--scale and --size exclude each other";
  if (line.command == Command::Info) {
    if (line.files.empty()) return "info needs at least one file";
  } else if (line.command == Command::Describe) {
    if (line.files.size() != 1) return "describe needs one picture file";
  } else if (writesChartText(line.command)) {
    // One or two files: without an output the chart text goes to standard output.
    if (line.files.empty() || line.files.size() > 2) {
      return wordOf(line.command) + " needs a picture file and at most an output file";
    }
  } else if (line.files.size() != 2) {
    // The remaining commands (to-png, to-svg, from-png, from-mermaid, from-dot) need exactly an
    // input and an output; help and version never get here.
    return wordOf(line.command) + " needs an input file and an output file";
  }
  return std::nullopt;
}

}  // namespace

ParsedPicCommandLine parsePicCommandLine(const std::vector<std::string>& arguments) {
  ParsedPicCommandLine parsed;
  PicCommandLine& line = parsed.line;
  // An empty argument list is a problem, not a request for help.
  if (arguments.empty()) {
    parsed.problem = "no command given";
    return parsed;
  }
  if (!takeCommandWord(arguments.front(), line)) {
    parsed.problem = "unknown command " + arguments.front();
    return parsed;
  }
  // Help and version ignore whatever follows them.
  if (line.command == Command::Help || line.command == Command::Version) return parsed;

  bool onlyFilesFollow = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Arguments shorter than two characters are files, so a lone "-" is a file name. After "--",
    // even "--paper" is a file, as is a second "--".
    if (onlyFilesFollow || argument.size() < 2 || argument[0] != '-') {
      line.files.push_back(argument);
    } else if (argument == "--") {
      onlyFilesFollow = true;
    } else if (argument == "--help" || argument == "-h") {
      line.command = Command::Help;
      return parsed;
    } else if (auto problem = takeOption(arguments, i, line)) {
      parsed.problem = std::move(*problem);
      return parsed;
    }
  }
  // File counts are judged only after the whole line, so options and files may come in any order.
  if (auto problem = checkWhole(line)) parsed.problem = std::move(*problem);
  return parsed;
}

}  // namespace korvik::pic
