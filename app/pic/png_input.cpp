#include "app/pic/png_input.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace korvik::pic {

const char* const kAcceptedPng =
    "640 x 200 pixels, or what korvik-pic to-png writes by default or with --scale 1 "
    "(--paper and --strip as you like, no other --scale or --size): 640 wide, or 559 without "
    "the strip, by 200, 400 or 480 rows, the rows that show one screen row alike, in opaque "
    "black (#000000) and white (#FFFFFF) only";

namespace {

constexpr int kPairedHeight = 2 * kScreenHeight;
// The 4:3 shape to-png gives by default: 200 rows shown by 480.
constexpr int kAspectHeight = 480;
// An image without the palette's strip (columns 0 to 80) starts at column 81.
constexpr int kStripColumns = 81;
constexpr std::size_t kSignatureBytes = 8;
// A chunk's length, type and check value around its data.
constexpr std::size_t kChunkFrameBytes = 12;
constexpr png_uint_32 kLongestChunk = 0x7FFFFFFF;
// The chunks a black and white picture is read from (IHDR, PLTE, tRNS) are a
// few hundred bytes; the image data is streamed, never held as a whole.
// Metadata is passed over unread, so a chunk libpng has to hold beyond this
// is no picture's.
constexpr png_alloc_size_t kLargestHeldChunk = 1024 * 1024;

// Everything the decoder keeps lives outside the function that sets the jump
// point, so a long jump out of libpng loses nothing.
struct Decoding {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
  std::string error;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  // Rows of palette indices, one byte each, for a palette image; otherwise
  // rows of red, green, blue and alpha at the image's own depth.
  bool indexed = false;
  int sampleBits = 8;
  std::vector<png_color> palette;
  std::vector<png_byte> paletteAlpha;
  std::size_t rowBytes = 0;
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
  return (width == kScreenWidth || width == kScreenWidth - kStripColumns) &&
         (height == kScreenHeight || height == kPairedHeight || height == kAspectHeight);
}

// The screen row that image row y shows: the one under its centre, as
// to-png places them. Each screen row is shown by 1, 2 or 3 image rows.
int screenRowOf(png_uint_32 y, png_uint_32 height) {
  return static_cast<int>((2ULL * y + 1) * kScreenHeight / (2ULL * height));
}

std::uint32_t bigEndian32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
         static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

// Every chunk up to IEND must fit in the file. libpng makes room for a chunk
// as long as its length says before it reads a byte of it, so a few bytes
// that declare two gigabytes would cost two gigabytes; such a file is refused
// before libpng sees it. Empty when every chunk fits.
std::string chunkThatDoesNotFit(std::span<const std::uint8_t> bytes) {
  std::size_t position = kSignatureBytes;
  while (bytes.size() - position >= 8) {
    const std::uint32_t length = bigEndian32(bytes.data() + position);
    const std::uint8_t* type = bytes.data() + position + 4;
    std::string name;
    for (int i = 0; i < 4; ++i) {
      const bool letter = (type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z');
      name += letter ? static_cast<char>(type[i]) : '?';
    }
    // What follows the length and type must hold the data and the check value.
    const std::size_t after = bytes.size() - position - 8;
    if (length > kLongestChunk || after < 4 || length > after - 4) {
      return "its " + name + " chunk declares " + std::to_string(length) +
             " bytes, but the file ends before them";
    }
    if (name == "IEND") break;
    position += kChunkFrameBytes + length;
  }
  return {};
}

// How libpng is to hand the pixels over, and the bytes each then takes. Only
// plain values live here: libpng may jump out of it on a fault.
std::size_t choosePixelLayout(png_structp png, png_infop info, Decoding& decoding) {
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
    // The indices as they are, one a byte, so that one past the palette's
    // end is seen rather than taken for black.
    decoding.indexed = true;
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count) == 0) png_error(png, "no palette");
    decoding.palette.assign(colours, colours + count);
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    if (png_get_tRNS(png, info, &alpha, &alphaCount, nullptr) != 0 && alpha != nullptr) {
      decoding.paletteAlpha.assign(alpha, alpha + alphaCount);
    }
    png_set_packing(png);
    return 1;
  } else {
    // Red, green, blue and alpha at the image's own depth: a 16-bit sample
    // cut to 8 bits could pass for black or white when it is neither.
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFFFF, PNG_FILLER_AFTER);
    decoding.sampleBits = png_get_bit_depth(png, info) == 16 ? 16 : 8;
    return 4 * static_cast<std::size_t>(decoding.sampleBits / 8);
  }
}

// Reads the header and, when the size is one that is accepted, every pixel.
// False when libpng gives up, with its reason in `error`.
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
  png_set_chunk_malloc_max(png, kLargestHeldChunk);
  // Text, profiles, suggested palettes, times and every unknown chunk say
  // nothing about which pixels are lit: passed over, never held.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);
  decoding.width = png_get_image_width(png, info);
  decoding.height = png_get_image_height(png, info);
  if (!acceptedSize(decoding.width, decoding.height)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
  }
  const std::size_t pixelBytes = choosePixelLayout(png, info, decoding);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  decoding.rowBytes = static_cast<std::size_t>(decoding.width) * pixelBytes;
  if (png_get_rowbytes(png, info) != decoding.rowBytes) png_error(png, "unexpected row layout");
  decoding.pixels.resize(decoding.rowBytes * decoding.height);
  decoding.rows.resize(decoding.height);
  for (png_uint_32 y = 0; y < decoding.height; ++y) {
    decoding.rows[y] = decoding.pixels.data() + decoding.rowBytes * y;
  }
  png_read_image(png, decoding.rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// A pixel's red, green, blue and alpha, and the value of a full sample.
struct Colour16 {
  unsigned red = 0, green = 0, blue = 0, alpha = 0;
  unsigned full = 0xFF;
};

std::string colourText(const Colour16& colour) {
  const int digits = colour.full > 0xFF ? 4 : 2;
  char text[40];
  std::snprintf(text, sizeof text, "#%0*X%0*X%0*X", digits, colour.red, digits, colour.green,
                digits, colour.blue);
  std::string result = text;
  if (colour.alpha != colour.full) result += " with alpha " + std::to_string(colour.alpha);
  if (colour.full > 0xFF) result += " (16 bits a sample)";
  return result;
}

enum class Tone { Black, White, Other };

Tone toneOf(const Colour16& colour) {
  if (colour.alpha != colour.full) return Tone::Other;
  if (colour.red == 0 && colour.green == 0 && colour.blue == 0) return Tone::Black;
  if (colour.red == colour.full && colour.green == colour.full && colour.blue == colour.full) {
    return Tone::White;
  }
  return Tone::Other;
}

// The colour of pixel x of a row, or the reason it has none.
std::optional<Colour16> colourAt(const Decoding& decoding, const png_byte* row, int x,
                                 std::string& problem) {
  Colour16 colour;
  if (decoding.indexed) {
    const unsigned index = row[x];
    if (index >= decoding.palette.size()) {
      problem = "palette index " + std::to_string(index) + ", past the end of its palette of " +
                std::to_string(decoding.palette.size()) + " colours";
      return std::nullopt;
    }
    const png_color& entry = decoding.palette[index];
    colour.red = entry.red;
    colour.green = entry.green;
    colour.blue = entry.blue;
    colour.alpha = index < decoding.paletteAlpha.size() ? decoding.paletteAlpha[index] : 0xFF;
    return colour;
  }
  const std::size_t sampleBytes = static_cast<std::size_t>(decoding.sampleBits / 8);
  const png_byte* pixel = row + static_cast<std::size_t>(x) * 4 * sampleBytes;
  // Samples of 16 bits are stored most significant byte first.
  const auto sample = [&](int i) {
    const png_byte* at = pixel + static_cast<std::size_t>(i) * sampleBytes;
    return sampleBytes == 2 ? static_cast<unsigned>(at[0]) << 8 | at[1] : at[0];
  };
  colour.red = sample(0);
  colour.green = sample(1);
  colour.blue = sample(2);
  colour.alpha = sample(3);
  colour.full = sampleBytes == 2 ? 0xFFFF : 0xFF;
  return colour;
}

std::string withAccepted(const std::string& reason) {
  return reason + "; accepted: " + kAcceptedPng;
}

}  // namespace

PngPicture decodePngPicture(std::span<const std::uint8_t> fileBytes, bool paper) {
  PngPicture picture;
  if (fileBytes.size() < kSignatureBytes ||
      png_sig_cmp(fileBytes.data(), 0, kSignatureBytes) != 0) {
    picture.refusal = withAccepted("not a PNG file");
    return picture;
  }
  if (const std::string problem = chunkThatDoesNotFit(fileBytes); !problem.empty()) {
    picture.refusal = "damaged PNG file: " + problem;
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
  // Without the strip, its columns stay dark, as a saved picture has them.
  const int firstColumn = kScreenWidth - static_cast<int>(decoding.width);
  for (png_uint_32 y = 0; y < decoding.height; ++y) {
    const png_byte* row = decoding.rows[y];
    const int screenRow = screenRowOf(y, decoding.height);
    // A further row showing the same screen row must show what the first set.
    const bool secondOfPair = y > 0 && screenRowOf(y - 1, decoding.height) == screenRow;
    bool unlikeItsPair = false;
    for (int x = 0; x < static_cast<int>(decoding.width); ++x) {
      std::string problem;
      const std::optional<Colour16> colour = colourAt(decoding, row, x, problem);
      if (colour && toneOf(*colour) == Tone::Other) problem = colourText(*colour);
      if (!problem.empty()) {
        picture.refusal = withAccepted("the pixel at x " + std::to_string(x) + ", y " +
                                       std::to_string(y) + " is " + problem);
        return picture;
      }
      const bool lit = (toneOf(*colour) == Tone::White) != paper;
      const int column = firstColumn + x;
      if (secondOfPair) {
        unlikeItsPair = unlikeItsPair || lit != picture.screen.pixel(column, screenRow);
      } else {
        picture.screen.setPixel(column, screenRow, lit ? Colour::Foreground : Colour::Background);
      }
    }
    if (unlikeItsPair) {
      std::string reason = "rows ";
      reason += std::to_string(y - 1);
      reason += " and ";
      reason += std::to_string(y);
      reason += " differ, though both show screen row ";
      reason += std::to_string(screenRow);
      reason += ", so they are no pair";
      picture.refusal = withAccepted(reason);
      return picture;
    }
  }
  return picture;
}

}  // namespace korvik::pic
