/*
 * Turns an image given as row pointers into the bytes of a PNG file held in memory. encodePng
 * checks the size and the row count, then copies the rows into the writable pointer array libpng's
 * interface asks for. writeRows sets up a libpng writer whose output goes through appendBytes into
 * the caller's vector. Any libpng failure returns nothing instead of bytes.
 */
#include "host/output/png_encoding.h"

#include <png.h>

#include <csetjmp>

namespace korvik {
namespace {

// libpng's write callback: the io pointer is the vector handed over at png_set_write_fn, and each
// chunk is appended to its end, so the file builds up in order.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// The bytes already sit in the vector, so a flush has nothing to do.
void noFlush(png_structp) {}

// libpng reports failures by long jump: everything with a destructor is made
// before the jump point, so the jump skips none.
bool writeRows(std::vector<std::uint8_t>& out, int width, int height, PngPixels pixels,
               png_bytepp rows) {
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
  // Only Grey1 is one bit a pixel; Rgb8 at depth 8 means each row holds width × 3 bytes.
  const int bitDepth = pixels == PngPixels::Grey1 ? 1 : 8;
  const int colourType = pixels == PngPixels::Rgb8 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
               bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodePng(int width, int height, PngPixels pixels,
                                                   const std::vector<const std::uint8_t*>& rows) {
  // A row count that differs from the height is refused before libpng could read past the list:
  // height 200 with 199 rows gives nothing.
  if (width <= 0 || height <= 0 || rows.size() != static_cast<std::size_t>(height)) {
    return std::nullopt;
  }
  // libpng only reads the rows, but its interface takes them as writable.
  std::vector<png_bytep> rowPointers;
  rowPointers.reserve(rows.size());
  for (const std::uint8_t* row : rows) rowPointers.push_back(const_cast<png_bytep>(row));
  std::vector<std::uint8_t> out;
  if (!writeRows(out, width, height, pixels, rowPointers.data())) return std::nullopt;
  return out;
}

}  // namespace korvik
