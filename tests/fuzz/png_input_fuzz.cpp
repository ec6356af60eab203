// The PNG decoder of from-png on any bytes. The check value of every whole
// chunk is made right first, so that changed bytes reach the decoder rather
// than its CRC check. A PNG that is accepted must make a picture file that
// reads back to the same screen, and that screen must come back whole from
// the PNG to-png writes of it, screen colours and paper alike.
//
// A single allocation over 256 MiB is a finding: a file of a few bytes must
// never make the decoder reserve what its chunks only declare.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/pic/picture_view.h"
#include "app/pic/png_input.h"
#include "app/pic/png_output.h"
#include "picture/picture_file.h"
#include "support/png_chunks.h"

namespace {

constexpr const char* kMallocLimit = "-malloc_limit_mb=256";

std::vector<char*> arguments;

// The screen through to-png --strip --scale 1 (with --paper or without) and
// back through from-png.
bool comesBackThroughPng(const korvik::GraphicsScreen& screen, bool paper) {
  korvik::pic::ViewOptions view;
  view.paper = paper;
  view.strip = true;
  view.scale = 1;
  std::string problem;
  const std::vector<std::uint8_t> png =
      korvik::pic::encodePng(korvik::pic::renderView(screen, view), problem);
  if (png.empty()) return false;
  const korvik::pic::PngPicture back = korvik::pic::decodePngPicture(png, paper);
  return back.ok() && back.screen.buffer == screen.buffer;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The limit is the target's own, whoever runs it; an explicit one wins.
  arguments.assign(*argv, *argv + *argc);
  for (const char* argument : arguments) {
    if (std::strncmp(argument, "-malloc_limit_mb=", 17) == 0) return 0;
  }
  arguments.push_back(const_cast<char*>(kMallocLimit));
  arguments.push_back(nullptr);
  *argc = static_cast<int>(arguments.size()) - 1;
  *argv = arguments.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> file(data, data + size);
  korvik::testing::recomputePngCrcs(file);
  const korvik::pic::PngPicture picture = korvik::pic::decodePngPicture(file, false);
  if (!picture.ok()) {
    if (picture.refusal.empty()) std::abort();
    return 0;
  }
  korvik::PictureBuffer again{};
  again.fill(0xA5);
  const std::vector<std::uint8_t> written = korvik::encodePictureFile(picture.screen.buffer);
  if (korvik::readPictureFile(written, again).outcome != korvik::PictureReadOutcome::Ok ||
      again != picture.screen.buffer) {
    std::abort();
  }
  if (!comesBackThroughPng(picture.screen, false) || !comesBackThroughPng(picture.screen, true)) {
    std::abort();
  }
  return 0;
}
