/*
 * Classifies a typed code page 437 name as a file, a device or something unreadable, and turns
 * files into the name handed to the host. parseFileName does the classifying against a fixed
 * device table. hostFileName, fileNameErrorNumber and sameFileName work from its result, and every
 * comparison folds only the letters a to z.
 */
#include "platform/files/file_name.h"

#include <array>

#include "platform/raster/cp437.h"
#include "platform/raster/service_error.h"

namespace korvik {
namespace {

// A device word that may stand before a colon, and the kind it makes a name.
struct Device {
  std::string_view name;
  FileNameKind kind;
};
// Serial ports and the cassette are never there; the machine has one printer port.
constexpr std::array<Device, 8> kDevices = {{
    {"KYBD", FileNameKind::InstalledDevice},
    {"SCRN", FileNameKind::InstalledDevice},
    {"LPT1", FileNameKind::InstalledDevice},
    {"COM1", FileNameKind::MissingDevice},
    {"COM2", FileNameKind::MissingDevice},
    {"CAS1", FileNameKind::MissingDevice},
    {"LPT2", FileNameKind::MissingDevice},
    {"LPT3", FileNameKind::MissingDevice},
}};

// Letters A to Y in either case count as drives; any other single character before a colon is
// looked up as a device and fails.
bool isDriveLetter(char c) {
  const char upper = asciiUpper(c);
  return upper >= 'A' && upper <= 'Y';
}

bool isWildcard(char c) {
  return c == '*' || c == '?';
}

// Characters that can never be part of a picture file's name: they would name
// another directory or another drive.
bool isSeparator(char c) {
  // A second colon is refused here as well, since only the first one was taken as a prefix.
  return c == '/' || c == '\\' || c == ':';
}

FileName unreadable() {
  return FileName{};
}

}  // namespace

char asciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (asciiUpper(a[i]) != asciiUpper(b[i])) return false;
  }
  return true;
}

FileName parseFileName(std::string_view cp437Name, Wildcards wildcards) {
  FileName result;
  std::string_view rest = cp437Name;

  // Only the first colon splits off a prefix.
  const std::size_t colon = rest.find(':');
  if (colon != std::string_view::npos) {
    const std::string_view prefix = rest.substr(0, colon);
    // "b:PIC" keeps 'b' as typed and goes on parsing "PIC".
    if (prefix.size() == 1 && isDriveLetter(prefix[0])) {
      result.drive = prefix[0];
      rest.remove_prefix(colon + 1);
    } else {
      // A device matches in any case, such as "lpt1:", and whatever follows its colon is ignored.
      for (const Device& device : kDevices) {
        if (equalsIgnoringCase(prefix, device.name)) {
          result.kind = device.kind;
          result.device = std::string(prefix);
          return result;
        }
      }
      // An empty prefix (a colon first) or any other word.
      return unreadable();
    }
  }

  // Covers "A:" with nothing after it, as well as ".PIC".
  if (rest.empty() || rest.front() == '.') return unreadable();

  std::string namePart;
  std::string extension;
  bool hasDot = false;
  for (char c : rest) {
    const auto code = static_cast<unsigned char>(c);
    // Control characters below 32 are refused wherever they stand.
    if (code < 32 || isSeparator(c)) return unreadable();
    if (isWildcard(c) && wildcards == Wildcards::Refused) return unreadable();
    if (c == '.') {
      // A second dot is refused, and so is a name over 8 characters once a dot follows:
      // "LONGFILENAME.PIC" is unreadable, while "LONGFILENAME" is cut to "LONGFILE".
      if (hasDot || namePart.size() > kNameChars) return unreadable();
      hasDot = true;
    } else if (hasDot) {
      extension.push_back(c);
    } else {
      namePart.push_back(c);
    }
  }

  // Overlong parts are cut, as the directory would have stored them.
  if (namePart.size() > kNameChars) namePart.resize(kNameChars);
  // "A.PICT" keeps the extension "PIC".
  if (extension.size() > kExtensionChars) extension.resize(kExtensionChars);

  result.kind = FileNameKind::File;
  result.namePart = std::move(namePart);
  result.extension = std::move(extension);
  result.hasDot = hasDot;
  return result;
}

std::string hostFileName(const FileName& name) {
  std::string cp437 = name.namePart;
  // A typed dot with nothing after it, "NAME.", goes to the host as "NAME".
  if (!name.extension.empty()) {
    cp437 += '.';
    cp437 += name.extension;
  }
  return cp437ToUtf8(cp437);
}

int fileNameErrorNumber(FileNameKind kind) {
  switch (kind) {
    case FileNameKind::File:
      return 0;
    case FileNameKind::InstalledDevice:
      return error::DeviceName;
    case FileNameKind::MissingDevice:
      return error::DeviceNotInstalled;
    // Unreadable, and any value outside the enum, ends as error 52 below.
    case FileNameKind::Unreadable:
      break;
  }
  return error::BadFileName;
}

// Both names are parsed with wildcards refused, so a pattern never equals a file. The drive letter
// takes no part, so "A:pic" and "b:PIC" are one file; non-ASCII bytes must match exactly.
bool sameFileName(std::string_view cp437A, std::string_view cp437B) {
  const FileName a = parseFileName(cp437A);
  const FileName b = parseFileName(cp437B);
  return a.kind == FileNameKind::File && b.kind == FileNameKind::File &&
         equalsIgnoringCase(hostFileName(a), hostFileName(b));
}

}  // namespace korvik
