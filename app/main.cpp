// korvik: the flowchart editor in a window, or headless under a key script.

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/command_line.h"
#include "editor/editor.h"
#include "editor/main_loop.h"
#include "host/headless/headless_runner.h"
#include "platform/machine/machine.h"

#ifdef KORVIK_HAVE_WINDOW
#include "host/window/window_runner.h"
#endif

namespace {

constexpr const char* kSidePictureName = "KORVSIDE.PIC";

std::filesystem::path programDirectory() {
  std::error_code problem;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", problem);
  return problem ? std::filesystem::path{} : executable.parent_path();
}

// The side picture lies beside the program in the build, and in
// ../share/korvik relative to it once installed.
std::filesystem::path programDataDirectory(const std::filesystem::path& programDirectory) {
  std::error_code problem;
  const std::filesystem::path installed = programDirectory / ".." / "share" / "korvik";
  if (!std::filesystem::exists(programDirectory / kSidePictureName, problem) &&
      std::filesystem::exists(installed / kSidePictureName, problem)) {
    return installed.lexically_normal();
  }
  return programDirectory;
}

void runEditorHere(korvik::Machine& machine, const std::filesystem::path& programDirectory,
                   const std::string& picturePath) {
  if (!programDirectory.empty()) {
    machine.pictures.programDirectory = programDataDirectory(programDirectory);
  }
  korvik::Editor editor(machine);
  if (!picturePath.empty()) {
    // The picture's own directory takes the current directory's place, so
    // FILES lists its neighbours and SAVE writes beside it.
    const std::filesystem::path path(picturePath);
    machine.pictures.directory = path.has_parent_path() ? path.parent_path() : ".";
    editor.startPicture = path.filename().string();
  }
  // A save killed at the wrong moment can leave its temporary file behind.
  machine.pictures.removeLeftovers();
  korvik::runEditor(editor);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const korvik::ParsedCommandLine parsed = korvik::parseCommandLine(arguments);
  if (!parsed.commandLine) {
    std::cerr << "korvik: " << parsed.problem << "\n\n" << korvik::usageText();
    return 2;
  }
  const korvik::CommandLine& line = *parsed.commandLine;
  const std::filesystem::path directory = programDirectory();
  const auto program = [&directory, &line](korvik::Machine& machine) {
    runEditorHere(machine, directory, line.picturePath);
  };

  switch (line.action) {
    case korvik::AppAction::ShowHelp:
      std::cout << korvik::usageText();
      return 0;
    case korvik::AppAction::ShowVersion:
      std::cout << "korvik " << KORVIK_VERSION << '\n';
      return 0;
    case korvik::AppAction::RunHeadless:
      return korvik::runHeadless(line.headless, program);
    case korvik::AppAction::RunWindow:
      break;
  }
#ifdef KORVIK_HAVE_WINDOW
  korvik::WindowOptions options;
  options.scale = line.scale;
  options.fullscreen = line.fullscreen;
  options.mute = line.mute;
  options.visualBell = line.visualBell;
  return korvik::runInWindow(options, program);
#else
  std::cerr << "korvik: this build has no window; use --headless\n";
  return 1;
#endif
}
