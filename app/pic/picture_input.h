#pragma once

#include <filesystem>
#include <string>

#include "picture/picture_file.h"
#include "platform/raster/graphics_screen.h"

namespace korvik::pic {

// A file looked at as a picture file, through the same reader that LOAD uses.
struct PictureInput {
  std::uintmax_t fileSize = 0;
  // Set when the file could not be read at all.
  std::string readProblem;
  PictureReadResult read;
  // The screen the file gives, black where it brings nothing.
  GraphicsScreen screen;

  bool readable() const { return readProblem.empty(); }
  bool isPicture() const { return readable() && read.outcome == PictureReadOutcome::Ok; }
};

PictureInput readPictureInput(const std::filesystem::path& path);

// Why the file is no picture, in a few words ("not a picture file: ...");
// empty for a picture.
std::string refusalOf(const PictureInput& input);

// The report of `info` for one file: the verdict, then the header and size.
std::string describePicture(const std::filesystem::path& path, const PictureInput& input);

}  // namespace korvik::pic
