// korvik-pic: looks into KORVIK picture files and turns them into PNG and SVG
// images and back, through the same picture reader as the editor.

#include <iostream>
#include <string>
#include <vector>

#include "app/pic/command_line.h"
#include "app/pic/commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const korvik::pic::ParsedPicCommandLine parsed = korvik::pic::parsePicCommandLine(arguments);
  if (!parsed.ok()) {
    std::cerr << "korvik-pic: " << parsed.problem << "\n\n" << korvik::pic::picUsageText();
    return static_cast<int>(korvik::pic::ExitStatus::Usage);
  }
  return static_cast<int>(korvik::pic::runCommand(parsed.line));
}
