#include "host/window/screenshot.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/window/frame_render.h"

namespace korvik {
namespace {

constexpr int kMaxScreenshots = 1000;
constexpr int kScreenshotWidth = 640;
constexpr int kScreenshotHeight = 480;

// libpng reports failures by long jump; this part holds no object with a
// destructor so that the jump skips nothing.
bool writeRows(std::FILE* file, png_bytep* rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kScreenshotWidth, kScreenshotHeight, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(file) == 0 && !std::ferror(file);
}

// The frame as a 640 x 480 PNG in an already open file. False when the file
// cannot be written (a full disk, ...).
bool writeScreenshotPng(std::FILE* file, std::span<const std::uint32_t> frame) {
  if (frame.size() < static_cast<std::size_t>(kFramePixels)) return false;
  std::vector<png_byte> image(static_cast<std::size_t>(kScreenshotWidth) * kScreenshotHeight * 3);
  std::vector<png_bytep> rows(kScreenshotHeight);
  for (int y = 0; y < kScreenshotHeight; ++y) {
    const int sourceRow = y * kFrameHeight / kScreenshotHeight;
    png_bytep out = image.data() + static_cast<std::size_t>(y) * kScreenshotWidth * 3;
    rows[y] = out;
    for (int x = 0; x < kScreenshotWidth; ++x) {
      const std::uint32_t colour = frame[sourceRow * kFrameWidth + x];
      *out++ = static_cast<png_byte>(colour >> 16);
      *out++ = static_cast<png_byte>(colour >> 8);
      *out++ = static_cast<png_byte>(colour);
    }
  }
  return writeRows(file, rows.data());
}

}  // namespace

std::string screenshotName(int number) {
  std::array<char, 32> name{};
  std::snprintf(name.data(), name.size(), "korvik%03d.png", number);
  return name.data();
}

std::optional<std::filesystem::path> saveScreenshot(const std::filesystem::path& directory,
                                                    std::span<const std::uint32_t> frame,
                                                    std::string& error) {
  for (int number = 0; number < kMaxScreenshots; ++number) {
    const std::filesystem::path path = directory / screenshotName(number);
    // Creating the file exclusively takes the first free number even when
    // another program writes screenshots into the same directory.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (descriptor < 0) {
      if (errno == EEXIST) continue;
      error = path.string() + ": " + std::strerror(errno);
      return std::nullopt;
    }
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (file == nullptr) {
      error = path.string() + ": " + std::strerror(errno);
      ::close(descriptor);
      std::filesystem::remove(path);
      return std::nullopt;
    }
    const bool written = writeScreenshotPng(file, frame);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
      error = path.string() + ": the picture could not be written";
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
      return std::nullopt;
    }
    return path;
  }
  error = "every screenshot name from " + screenshotName(0) + " to " +
          screenshotName(kMaxScreenshots - 1) + " is taken";
  return std::nullopt;
}

}  // namespace korvik
