#include "app/pic/png_output.h"

#include <png.h>

#include <csetjmp>

namespace korvik::pic {
namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void noFlush(png_structp) {}

// libpng reports failures by long jump: everything with a destructor is made
// before the jump point, so the jump skips none.
bool writeRows(std::vector<std::uint8_t>& out, const GreyImage& image, png_bytep* rows) {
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
  png_set_write_fn(png, &out, appendBytes, noFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const GreyImage& image, std::string& problem) {
  // One bit a pixel, the leftmost in the most significant bit, as PNG packs
  // one-bit greyscale.
  const std::size_t rowBytes = (static_cast<std::size_t>(image.width) + 7) / 8;
  std::vector<png_byte> packed(rowBytes * image.height, 0);
  std::vector<png_bytep> rows(image.height);
  for (int y = 0; y < image.height; ++y) {
    png_bytep row = packed.data() + rowBytes * y;
    rows[y] = row;
    for (int x = 0; x < image.width; ++x) {
      if (image.at(x, y) != 0) row[x >> 3] |= static_cast<png_byte>(0x80 >> (x & 7));
    }
  }
  std::vector<std::uint8_t> out;
  if (!writeRows(out, image, rows.data())) {
    problem = "the PNG could not be made";
    return {};
  }
  return out;
}

}  // namespace korvik::pic
