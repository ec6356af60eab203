/*
 * Turns fuzzer bytes into editor keys, and lays out a directory of sound and damaged picture files
 * for such a session to open.
 */
#include "support/key_storm.h"

#include <array>
#include <fstream>
#include <vector>

#include "picture/picture_file.h"
#include "platform/machine/key_codes.h"

namespace korvik::testing {

namespace {

// The arrows appear twice and Enter three times, so they come up more often than the other keys;
// bytes below 200 index this table modulo its 24 entries.
const std::array<KeyString, 24> kStormKeys = {
    extendedKey(key::UpScanCode),
    extendedKey(key::DownScanCode),
    extendedKey(key::LeftScanCode),
    extendedKey(key::RightScanCode),
    extendedKey(key::UpScanCode),
    extendedKey(key::DownScanCode),
    extendedKey(key::LeftScanCode),
    extendedKey(key::RightScanCode),
    KeyString(1, key::Enter),
    KeyString(1, key::Enter),
    "2",
    "4",
    "6",
    "8",
    "Y",
    "n",
    "A",
    "c",
    "U",
    ".",
    KeyString(1, key::Backspace),
    KeyString(1, '\x1b'),
    extendedKey(59),
    KeyString(1, key::Enter),
};

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  // Truncating means a file left by an earlier preparation is replaced whole.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

KeyString stormKey(std::uint8_t byte) {
  // Byte 30 gives index 6, the left arrow; byte 223 falls through and becomes the single character
  // 223.
  if (byte < 200) return kStormKeys[byte % kStormKeys.size()];
  // The rest: characters of every kind, NUL-led extended keys among them.
  if (byte == 200) return extendedKey(byte);
  return KeyString(1, static_cast<char>(byte));
}

void preparePictureDirectory(const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  PictureBuffer screen{};
  // Each byte is its index times 7, cut to 8 bits, so the screen is not uniform and a byte read
  // back in the wrong place shows.
  for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<std::uint8_t> picture = encodePictureFile(screen);
  writeBytes(directory / "A.PIC", picture);
  writeBytes(directory / "CUT.PIC", {picture.begin(), picture.begin() + 1000});
  writeBytes(directory / "JUNK.PIC", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'});
  writeBytes(directory / "EMPTY.PIC", {});
  std::filesystem::create_directories(directory / "DIR.PIC");
}

}  // namespace korvik::testing
