/*
 * Saves the shown 640 x 200 frame as a PNG screenshot. The frame is scaled by SharpScaler to the
 * size screenshotSize gives for the mode, split into 8-bit RGB rows, encoded, and written into the
 * first free korvik000.png to korvik999.png. takeScreenshot saves into the pictures folder and
 * reports the result on standard error. screenshotNotice turns the saved path into short
 * status-line text.
 */
#include "host/window/screenshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/common/frame_render.h"
#include "host/output/png_encoding.h"
#include "host/window/frame_layout.h"
#include "host/window/pictures_folder.h"
#include "host/window/sharp_scaler.h"

namespace korvik {
namespace {

constexpr int kMaxScreenshots = 1000;

// The frame as a PNG of `size` in an already open file. False when the file
// cannot be written (a full disk, ...).
bool writeScreenshotPng(std::FILE* file, std::span<const std::uint32_t> frame, PixelSize size) {
  // A frame that is too short gives false, and the caller then deletes the file.
  if (frame.size() < static_cast<std::size_t>(kFramePixels)) return false;
  SharpScaler scaler(size.width, size.height);
  std::vector<std::uint32_t> scaled(static_cast<std::size_t>(size.width) * size.height);
  scaler.update(frame, 0, kFrameHeight - 1, scaled.data(), size.width);
  std::vector<std::uint8_t> image(scaled.size() * 3);
  std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(size.height));
  for (int y = 0; y < size.height; ++y) {
    std::uint8_t* out = image.data() + static_cast<std::size_t>(y) * size.width * 3;
    rows[static_cast<std::size_t>(y)] = out;
    // Each 0xRRGGBB value is split into red, green and blue bytes, in that order.
    for (int x = 0; x < size.width; ++x) {
      const std::uint32_t colour = scaled[static_cast<std::size_t>(y) * size.width + x];
      *out++ = static_cast<std::uint8_t>(colour >> 16);
      *out++ = static_cast<std::uint8_t>(colour >> 8);
      *out++ = static_cast<std::uint8_t>(colour);
    }
  }
  const auto png = encodePng(size.width, size.height, PngPixels::Rgb8, rows);
  // Success needs the encoding, the whole write, the flush and a stream without error.
  return png && std::fwrite(png->data(), 1, png->size(), file) == png->size() &&
         std::fflush(file) == 0 && !std::ferror(file);
}

}  // namespace

std::string screenshotName(int number) {
  std::array<char, 32> name{};
  // Number 0 gives korvik000.png, and 999 gives the last name tried.
  std::snprintf(name.data(), name.size(), "korvik%03d.png", number);
  return name.data();
}

std::optional<std::filesystem::path> saveScreenshot(const std::filesystem::path& directory,
                                                    std::span<const std::uint32_t> frame,
                                                    ScaleMode mode, std::string& error) {
  for (int number = 0; number < kMaxScreenshots; ++number) {
    const std::filesystem::path path = directory / screenshotName(number);
    // Creating the file exclusively takes the first free number even when
    // another program writes screenshots into the same directory.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (descriptor < 0) {
      // EEXIST means the number is taken. Any other open error ends the search with its reason.
      if (errno == EEXIST) continue;
      error = path.string() + ": " + std::strerror(errno);
      return std::nullopt;
    }
    // From here the FILE owns the descriptor, and fclose closes both.
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (file == nullptr) {
      error = path.string() + ": " + std::strerror(errno);
      ::close(descriptor);
      // This removes the empty file that the exclusive open just created.
      std::filesystem::remove(path);
      return std::nullopt;
    }
    const bool written = writeScreenshotPng(file, frame, screenshotSize(mode));
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
      error = path.string() + ": the picture could not be written";
      std::error_code ignored;
      // The error_code overload keeps cleanup from throwing over the error already recorded.
      std::filesystem::remove(path, ignored);
      return std::nullopt;
    }
    return path;
  }
  error = "every screenshot name from " + screenshotName(0) + " to " +
          screenshotName(kMaxScreenshots - 1) + " is taken";
  return std::nullopt;
}

std::optional<std::filesystem::path> takeScreenshot(std::span<const std::uint32_t> frame,
                                                    ScaleMode mode) {
  std::string error;
  const std::optional<std::filesystem::path> written =
      saveScreenshot(picturesFolder(), frame, mode, error);
  if (written) {
    std::fprintf(stderr, "korvik: screenshot written to %s\n", written->c_str());
  } else {
    std::fprintf(stderr, "korvik: no screenshot: %s\n", error.c_str());
  }
  return written;
}

std::string screenshotNotice(const std::filesystem::path& written, const char* home,
                             std::size_t maxLength) {
  std::string path = written.string();
  if (home != nullptr && *home != '\0') {
    std::string prefix = home;
    // Adding a trailing slash means a home of /home/a does not match /home/ab.
    if (prefix.back() != '/') prefix += '/';
    if (path.compare(0, prefix.size(), prefix) == 0) {
      std::string shortened = "~/";
      shortened += path.substr(prefix.size());
      path = shortened;
    }
  }
  std::string shown;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    // ASCII control characters become '?', and each non-ASCII character becomes one '?' with its
    // continuation bytes dropped, so a two-byte é shows as '?'.
    if (byte < 0x80) {
      shown += byte < 0x20 ? '?' : static_cast<char>(byte);
    } else if ((byte & 0xC0) != 0x80) {
      // The lead byte of a UTF-8 sequence: one mark for the whole character.
      shown += '?';
    }
  }
  std::string notice = "SCREENSHOT ";
  // The room is what remains after the 11 characters of "SCREENSHOT ", and never less than 3. With
  // maxLength 40 the room is 29, so a longer path keeps "..." plus its last 26 characters, which
  // include the file name.
  const std::size_t room = maxLength > notice.size() + 3 ? maxLength - notice.size() : 3;
  if (shown.size() > room) {
    std::string tail = "...";
    tail += shown.substr(shown.size() - (room - 3));
    shown = tail;
  }
  notice += shown;
  return notice;
}

}  // namespace korvik
