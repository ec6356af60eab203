/*
 * Checks, names and renders the files the page imports, each time with LOAD's own reader,
 * readPictureFile, on no more than the first kPictureFileBytes bytes. checkImport maps the
 * reader's outcome to a verdict after a size check. importName keeps a name LOAD can reach, or
 * builds one in capitals and numbers it away from the names taken. picturePixels decodes onto a
 * GraphicsScreen and flattens it.
 */
#include "host/web/picture_import.h"

#include <algorithm>

#include "picture/picture_file.h"
#include "platform/files/file_name.h"
#include "platform/raster/graphics_screen.h"

namespace korvik {
namespace {

constexpr std::string_view kExtension = ".PIC";
constexpr std::string_view kFallbackName = "PICTURE";

bool nameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

bool isTaken(std::string_view name, const std::vector<std::string>& taken) {
  return std::any_of(taken.begin(), taken.end(),
                     [&](const std::string& other) { return equalsIgnoringCase(name, other); });
}

}  // namespace

ImportVerdict checkImport(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
  // The size comes first, so an oversized file is TooLarge even when its head reads as a picture.
  if (fileSize > kLargestImport) return ImportVerdict::TooLarge;
  // LOAD reads no further than the first 129 records.
  const std::span<const std::uint8_t> read =
      head.first(std::min<std::size_t>(head.size(), kPictureFileBytes));
  // The decoded picture is thrown away; only the outcome counts.
  PictureBuffer buffer{};
  switch (readPictureFile(read, buffer).outcome) {
    case PictureReadOutcome::NotAPicture:
      return ImportVerdict::NotAPicture;
    case PictureReadOutcome::CutShort:
      return ImportVerdict::CutShort;
    case PictureReadOutcome::Ok:
      break;
  }
  return ImportVerdict::Picture;
}

bool loadableName(std::string_view hostName) {
  // ".PIC" alone or anything shorter leaves no name before the extension.
  if (hostName.size() <= kExtension.size()) return false;
  const std::string_view name = hostName.substr(0, hostName.size() - kExtension.size());
  return name.size() <= kNameChars &&
         equalsIgnoringCase(hostName.substr(name.size()), kExtension) &&
         std::all_of(name.begin(), name.end(), nameCharacter);
}

std::string importName(std::string_view hostName, const std::vector<std::string>& taken) {
  if (loadableName(hostName)) return std::string(hostName);
  // The name without its extension, what of it the field takes, in capitals.
  const std::string_view stem = hostName.substr(0, std::min(hostName.rfind('.'), hostName.size()));
  std::string made;
  for (char c : stem) {
    if (nameCharacter(c)) made.push_back(asciiUpper(c));
  }
  if (made.empty()) made = kFallbackName;
  if (made.size() > kNameChars) made.resize(kNameChars);
  std::string name = made + std::string(kExtension);
  // Numbered in its last places while the name is taken: FLOWCHA2, FLOWCHA3.
  for (int number = 2; isTaken(name, taken) && number < 1000; ++number) {
    const std::string digits = std::to_string(number);
    name = made.substr(0, std::min(made.size(), kNameChars - digits.size())) + digits +
           std::string(kExtension);
  }
  return name;
}

std::vector<std::uint8_t> picturePixels(std::span<const std::uint8_t> fileBytes) {
  GraphicsScreen screen;
  const std::span<const std::uint8_t> read =
      fileBytes.first(std::min<std::size_t>(fileBytes.size(), kPictureFileBytes));
  // A file LOAD would refuse gives an empty vector, which the page's call turns into null.
  if (readPictureFile(read, screen.buffer).outcome != PictureReadOutcome::Ok) return {};
  std::vector<std::uint8_t> pixels;
  pixels.reserve(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
  // Row by row, so pixel (x, y) sits at y × kScreenWidth + x.
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) pixels.push_back(screen.pixel(x, y) ? 1 : 0);
  }
  return pixels;
}

}  // namespace korvik
