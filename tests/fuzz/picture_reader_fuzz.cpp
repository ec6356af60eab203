// The picture reader on any bytes. The first two bytes of an input say how
// many more bytes to append (copies of its last byte), so that short inputs
// reach every file size, past 16,384 and 16,512 bytes too.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "picture/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t extra = static_cast<std::size_t>(data[0]) << 8 | data[1];
  std::vector<std::uint8_t> file(data + 2, data + size);
  file.resize(file.size() + extra, file.empty() ? 0 : file.back());

  korvik::PictureBuffer screen{};
  screen.fill(0xA5);
  const korvik::PictureReadResult result = korvik::readPictureFile(file, screen);
  if (result.outcome == korvik::PictureReadOutcome::Ok) {
    // A sound picture written again reads back to the same screen.
    korvik::PictureBuffer again{};
    const auto rewritten = korvik::encodePictureFile(screen);
    if (korvik::readPictureFile(rewritten, again).outcome != korvik::PictureReadOutcome::Ok ||
        again != screen) {
      std::abort();
    }
  }
  return 0;
}
