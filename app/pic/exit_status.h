#pragma once

namespace korvik::pic {

// The exit statuses of korvik-pic, as its --help and manual page list them.
enum class ExitStatus : int {
  Done = 0,
  // An input is not what the command takes: not a picture file, cut short, a
  // PNG of another size or other colours.
  Refused = 1,
  // The command line is wrong.
  Usage = 2,
  // A file could not be read or written (missing, no permission, disk full).
  FileProblem = 3,
};

}  // namespace korvik::pic
