#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace korvik {

// "korvik007.png" for 7.
std::string screenshotName(int number);

// Writes the 640 x 200 frame (0xRRGGBB) to the first free korvikNNN.png (000
// to 999) in the directory and returns its path; nothing when every name is
// taken or the file cannot be written, with the reason in `error`. The
// picture is shown at its own shape: 640 x 480, each screen row repeated two
// or three times.
std::optional<std::filesystem::path> saveScreenshot(const std::filesystem::path& directory,
                                                    std::span<const std::uint32_t> frame,
                                                    std::string& error);

}  // namespace korvik
