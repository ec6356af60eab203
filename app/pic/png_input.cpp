#include "app/pic/png_input.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace korvik::pic {

const char* const kAcceptedPng =
    "640 x 200 pixels, or 640 x 400 with each pair of rows alike, in opaque black (#000000) "
    "and white (#FFFFFF) only";

namespace {

constexpr int kPairedHeight = 2 * kScreenHeight;
constexpr int kChannels = 4;  // red, green, blue, alpha after the transforms below

// Everything the decoder keeps lives outside the function that sets the jump
// point, so a long jump out of libpng loses nothing.
struct Decoding {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
  std::string error;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  std::vector<png_byte> pixels;
  std::vector<png_bytep> rows;
};

[[noreturn]] void onError(png_structp png, png_const_charp message) {
  static_cast<Decoding*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* decoding = static_cast<Decoding*>(png_get_io_ptr(png));
  if (decoding->bytes.size() - decoding->position < length) png_error(png, "the file ends early");
  std::memcpy(data, decoding->bytes.data() + decoding->position, length);
  decoding->position += length;
}

bool acceptedSize(png_uint_32 width, png_uint_32 height) {
  return width == kScreenWidth && (height == kScreenHeight || height == kPairedHeight);
}

// Reads the header and, when the size is one that is accepted, every pixel as
// 8-bit RGBA. False when libpng gives up, with its reason in `error`.
bool readPixels(Decoding& decoding) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, onError, onWarning);
  if (png == nullptr) {
    decoding.error = "out of memory";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    decoding.error = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &decoding, readBytes);
  png_read_info(png, info);
  decoding.width = png_get_image_width(png, info);
  decoding.height = png_get_image_height(png, info);
  if (!acceptedSize(decoding.width, decoding.height)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
  }
  // Every kind of PNG becomes 8-bit RGBA, colours untouched by gamma.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(decoding.width) * kChannels) {
    png_error(png, "unexpected row layout");
  }
  const std::size_t rowBytes = static_cast<std::size_t>(decoding.width) * kChannels;
  decoding.pixels.resize(rowBytes * decoding.height);
  decoding.rows.resize(decoding.height);
  for (png_uint_32 y = 0; y < decoding.height; ++y) {
    decoding.rows[y] = decoding.pixels.data() + rowBytes * y;
  }
  png_read_image(png, decoding.rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

std::string colourText(const png_byte* rgba) {
  char text[40];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", rgba[0], rgba[1], rgba[2]);
  std::string result = text;
  if (rgba[3] != 0xFF) result += " with alpha " + std::to_string(rgba[3]);
  return result;
}

enum class Tone { Black, White, Other };

Tone toneOf(const png_byte* rgba) {
  if (rgba[3] != 0xFF) return Tone::Other;
  if (rgba[0] == 0 && rgba[1] == 0 && rgba[2] == 0) return Tone::Black;
  if (rgba[0] == 0xFF && rgba[1] == 0xFF && rgba[2] == 0xFF) return Tone::White;
  return Tone::Other;
}

std::string withAccepted(const std::string& reason) {
  return reason + "; accepted: " + kAcceptedPng;
}

}  // namespace

PngPicture decodePngPicture(std::span<const std::uint8_t> fileBytes, bool paper) {
  PngPicture picture;
  constexpr std::size_t kSignatureBytes = 8;
  if (fileBytes.size() < kSignatureBytes ||
      png_sig_cmp(fileBytes.data(), 0, kSignatureBytes) != 0) {
    picture.refusal = withAccepted("not a PNG file");
    return picture;
  }
  Decoding decoding;
  decoding.bytes = fileBytes;
  if (!readPixels(decoding)) {
    picture.refusal = "damaged PNG file: " + decoding.error;
    return picture;
  }
  if (!acceptedSize(decoding.width, decoding.height)) {
    picture.refusal = withAccepted("the image is " + std::to_string(decoding.width) + " x " +
                                   std::to_string(decoding.height) + " pixels");
    return picture;
  }
  const int rowsPerScreenRow = static_cast<int>(decoding.height) / kScreenHeight;
  const std::size_t rowBytes = static_cast<std::size_t>(decoding.width) * kChannels;
  for (png_uint_32 y = 0; y < decoding.height; ++y) {
    const png_byte* row = decoding.rows[y];
    for (int x = 0; x < kScreenWidth; ++x) {
      const png_byte* rgba = row + static_cast<std::size_t>(x) * kChannels;
      const Tone tone = toneOf(rgba);
      if (tone == Tone::Other) {
        picture.refusal = withAccepted("the pixel at x " + std::to_string(x) + ", y " +
                                       std::to_string(y) + " is " + colourText(rgba));
        return picture;
      }
      const bool lit = (tone == Tone::White) != paper;
      const int screenRow = static_cast<int>(y) / rowsPerScreenRow;
      if (static_cast<int>(y) % rowsPerScreenRow == 0) {
        picture.screen.setPixel(x, screenRow, lit ? Colour::Foreground : Colour::Background);
      }
    }
    if (static_cast<int>(y) % rowsPerScreenRow != 0 &&
        std::memcmp(row, decoding.rows[y - 1], rowBytes) != 0) {
      picture.refusal = withAccepted("rows " + std::to_string(y - 1) + " and " + std::to_string(y) +
                                     " differ, so they are no pair");
      return picture;
    }
  }
  return picture;
}

}  // namespace korvik::pic
