#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "host/window/window_runner.h"

namespace korvik {

// "korvik007.png" for 7.
std::string screenshotName(int number);

// Writes the 640 x 200 frame (0xRRGGBB) to the first free korvikNNN.png (000
// to 999) in the directory and returns its path; nothing when every name is
// taken or the file cannot be written, with the reason in `error`. The
// picture is written at the size screenshotSize gives for the scale mode,
// scaled as the window scales it: 1280 x 960, every column two pixels wide,
// for the 4:3 frame; every pixel the same block for the even mode.
std::optional<std::filesystem::path> saveScreenshot(const std::filesystem::path& directory,
                                                    std::span<const std::uint32_t> frame,
                                                    ScaleMode mode, std::string& error);

// F12: a screenshot of the frame into the user's pictures folder
// (pictures_folder.h); standard error says where it went, or why none could
// be written. The path written, or nothing.
std::optional<std::filesystem::path> takeScreenshot(std::span<const std::uint32_t> frame,
                                                    ScaleMode mode);

// The short notice the window shows over the picture for a moment after F12:
// "SCREENSHOT ~/Pictures/korvik000.png", the home folder as "~", characters
// beyond ASCII as "?", and only the end of a path longer than `maxLength`
// characters, after "...".
std::string screenshotNotice(const std::filesystem::path& written, const char* home,
                             std::size_t maxLength);

}  // namespace korvik
