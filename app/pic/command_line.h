#pragma once

#include <string>
#include <vector>

#include "app/pic/picture_view.h"

namespace korvik::pic {

enum class Command {
  Info,
  ToPng,
  ToSvg,
  FromPng,
  Describe,
  ToMermaid,
  ToDot,
  ToJson,
  FromMermaid,
  FromDot,
  Help,
  Version
};

struct PicCommandLine {
  Command command = Command::Help;
  ViewOptions view;
  // The files, in the order given: info takes one or more, describe one, the
  // chart's text forms an input and maybe an output, the others an input and
  // an output.
  std::vector<std::string> files;
};

// The parsed command line, or in `problem` what is wrong with it.
struct ParsedPicCommandLine {
  PicCommandLine line;
  std::string problem;
  bool ok() const { return problem.empty(); }
};

ParsedPicCommandLine parsePicCommandLine(const std::vector<std::string>& arguments);
std::string picUsageText();

}  // namespace korvik::pic
