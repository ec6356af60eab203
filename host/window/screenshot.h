#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace korvik {

// Screenshots are shown at the picture's own shape: the 640 x 200 frame
// becomes 640 x 480, each screen row repeated two or three times.
constexpr int kScreenshotWidth = 640;
constexpr int kScreenshotHeight = 480;

// "korvik007.png" for 7.
std::string screenshotName(int number);

// Writes the 640 x 200 frame (0xRRGGBB) as a 640 x 480 PNG to an already
// open file. False when the file cannot be written (a full disk, ...).
bool writeScreenshotPng(std::FILE* file, std::span<const std::uint32_t> frame);

// Writes the frame to the first free korvikNNN.png (000 to 999) in the
// directory and returns its path; nothing when every name is taken or the
// file cannot be written, with the reason in `error`.
std::optional<std::filesystem::path> saveScreenshot(const std::filesystem::path& directory,
                                                    std::span<const std::uint32_t> frame,
                                                    std::string& error);

}  // namespace korvik
