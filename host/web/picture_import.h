#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvik {

// What the page's import makes of a file before it stores it: LOAD's reading
// of the same bytes, so that nothing is stored that LOAD would refuse.
enum class ImportVerdict {
  Picture = 0,
  TooLarge = 1,     // larger than any picture file can be
  NotAPicture = 2,  // LOAD's "not a picture file": no picture header
  CutShort = 3,     // LOAD's "cut short": the header asks for more than is there
};

// The largest file taken in: a header may ask for up to 65,535 bytes of
// data, padded to whole records. LOAD reads only the first 129 records.
constexpr std::uint64_t kLargestImport = 65664;

// `head` is the file's first bytes, at least its first 129 records where it
// has them; `fileSize` the whole file's size.
ImportVerdict checkImport(std::span<const std::uint8_t> head, std::uint64_t fileSize);

// Whether LOAD can reach a stored picture of that name: NAME.PIC, the name
// of one to eight letters, digits, '-' or '_' that the FILE NAME: field takes.
bool loadableName(std::string_view hostName);

// The name to store a file under: its own when LOAD can reach it, otherwise
// one made from it (upper case, the characters LOAD's field takes, cut to
// eight, ".PIC"), numbered where that name is among `taken` (compared
// without regard to case).
std::string importName(std::string_view hostName, const std::vector<std::string>& taken);

// The picture LOAD would show for a stored file, one byte a pixel (1 lit,
// 0 dark), 640 a row, 200 rows; empty when LOAD would refuse it. What the
// page's file list makes its PNG of.
std::vector<std::uint8_t> picturePixels(std::span<const std::uint8_t> fileBytes);

}  // namespace korvik
