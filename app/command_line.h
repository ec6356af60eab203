#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/headless/headless_runner.h"
#include "host/window/scale_mode.h"

namespace korvik {

enum class AppAction { RunWindow, RunHeadless, ShowHelp, ShowVersion };

struct CommandLine {
  AppAction action = AppAction::RunWindow;
  HeadlessOptions headless;
  ScaleMode scale = ScaleMode::Aspect43;
  bool fullscreen = false;
  bool mute = false;
  // Tones that cannot be heard flash the window's border.
  bool visualBell = true;
  // A picture file to open when the title screen ends; empty for none.
  std::string picturePath;
};

// The parsed arguments, or a message saying what is wrong with them.
struct ParsedCommandLine {
  std::optional<CommandLine> commandLine;
  std::string problem;
};

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments);
std::string usageText();

}  // namespace korvik
