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

#include "host/window/frame_layout.h"
#include "host/window/frame_render.h"
#include "host/window/sharp_scaler.h"

namespace korvik {
namespace {

constexpr int kMaxScreenshots = 1000;

// libpng reports failures by long jump; this part holds no object with a
// destructor so that the jump skips nothing.
bool writeRows(std::FILE* file, png_bytep* rows, int width, int height) {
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
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(file) == 0 && !std::ferror(file);
}

// The frame as a PNG of `size` in an already open file. False when the file
// cannot be written (a full disk, ...).
bool writeScreenshotPng(std::FILE* file, std::span<const std::uint32_t> frame, PixelSize size) {
  if (frame.size() < static_cast<std::size_t>(kFramePixels)) return false;
  SharpScaler scaler(size.width, size.height);
  std::vector<std::uint32_t> scaled(static_cast<std::size_t>(size.width) * size.height);
  scaler.update(frame, 0, kFrameHeight - 1, scaled.data(), size.width);
  std::vector<png_byte> image(scaled.size() * 3);
  std::vector<png_bytep> rows(static_cast<std::size_t>(size.height));
  for (int y = 0; y < size.height; ++y) {
    png_bytep out = image.data() + static_cast<std::size_t>(y) * size.width * 3;
    rows[static_cast<std::size_t>(y)] = out;
    for (int x = 0; x < size.width; ++x) {
      const std::uint32_t colour = scaled[static_cast<std::size_t>(y) * size.width + x];
      *out++ = static_cast<png_byte>(colour >> 16);
      *out++ = static_cast<png_byte>(colour >> 8);
      *out++ = static_cast<png_byte>(colour);
    }
  }
  return writeRows(file, rows.data(), size.width, size.height);
}

}  // namespace

std::string screenshotName(int number) {
  std::array<char, 32> name{};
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
    const bool written = writeScreenshotPng(file, frame, screenshotSize(mode));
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
