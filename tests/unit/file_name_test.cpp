/*
 * Checks how a typed name is sorted into a file, an unreadable name, an installed device or a
 * missing device, and for files which name part, extension and drive it yields. Further tests map
 * each kind to its error number, turn a parsed name into the host's UTF-8 name, let a pattern hold
 * wildcards, and decide whether two typed names are one file.
 */
#include "platform/files/file_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace korvik {
namespace {

// The defaults let refused and device cases give only their kind. The drive stays empty unless a
// letter and a colon lead the name.
struct NameCase {
  std::string label;
  std::string typed;  // code page 437
  FileNameKind kind;
  std::string namePart = "";
  std::string extension = "";
  std::optional<char> drive = std::nullopt;
};

class FileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameTest, FollowsTheNameRules) {
  const NameCase& c = GetParam();
  const FileName name = parseFileName(c.typed);
  EXPECT_EQ(name.kind, c.kind);
  // The parts are compared only when the kind is File, so the refused and device cases pin down
  // nothing about what their parts hold.
  if (c.kind != FileNameKind::File) return;
  EXPECT_EQ(name.namePart, c.namePart);
  EXPECT_EQ(name.extension, c.extension);
  EXPECT_EQ(name.drive, c.drive);
}

constexpr auto kFile = FileNameKind::File;
constexpr auto kBad = FileNameKind::Unreadable;
constexpr auto kDevice = FileNameKind::InstalledDevice;
constexpr auto kMissing = FileNameKind::MissingDevice;

// The cut cases trace the limits. Ten letters with no dot keep the first eight, and a four-letter
// extension keeps three. Yet ABCDEFGHI.PIC is refused, because its dot comes after nine name
// characters. Drive A and lower-case y are taken, but Z is not. LPT1, KYBD and SCRN are installed
// devices, while COM1, COM2, CAS1, LPT2 and LPT3 are missing ones. Each label becomes the test's
// name, so it must be a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Names, FileNameTest,
    ::testing::Values(
        NameCase{"Plain", "CHART.PIC", kFile, "CHART", "PIC"},
        NameCase{"CaseKept", "chart.Pic", kFile, "chart", "Pic"},
        NameCase{"EightAndThree", "ABCDEFGH.PIC", kFile, "ABCDEFGH", "PIC"},
        NameCase{"OneLetter", "X.PIC", kFile, "X", "PIC"},
        NameCase{"NoExtension", "CHART", kFile, "CHART", ""},
        NameCase{"BlanksPassThrough", "MY CHART.PIC", kFile, "MY CHART", "PIC"},
        NameCase{"LongNameWithoutDotIsCut", "ABCDEFGHIJ", kFile, "ABCDEFGH", ""},
        NameCase{"LongExtensionIsCut", "AB.PICT", kFile, "AB", "PIC"},
        NameCase{"DriveLetter", "A:CHART.PIC", kFile, "CHART", "PIC", 'A'},
        NameCase{"LowerCaseDriveY", "y:X.PIC", kFile, "X", "PIC", 'y'},
        NameCase{"DriveZIsNoDrive", "Z:X.PIC", kBad}, NameCase{"TwoLetterPrefix", "AB:X.PIC", kBad},
        NameCase{"ColonFirst", ":X.PIC", kBad}, NameCase{"ColonInTheName", "A:B:C.PIC", kBad},
        NameCase{"DriveWithoutName", "A:", kBad}, NameCase{"Empty", "", kBad},
        NameCase{"DotFirst", ".PIC", kBad}, NameCase{"TwoDots", "X.Y.PIC", kBad},
        NameCase{"TypedDotThenAppendedExtension", "X..PIC", kBad},
        NameCase{"DotAfterNineNameCharacters", "ABCDEFGHI.PIC", kBad},
        NameCase{"EscapeInName", "A\x1B.PIC", kBad}, NameCase{"DiamondCode4", "A\x04.PIC", kBad},
        NameCase{"Slash", "DIR/X.PIC", kBad}, NameCase{"Backslash", "DIR\\X.PIC", kBad},
        NameCase{"Star", "*.PIC", kBad}, NameCase{"Question", "A?.PIC", kBad},
        NameCase{"PrinterPort", "LPT1:X.PIC", kDevice},
        NameCase{"PrinterPortLowerCase", "lpt1:", kDevice}, NameCase{"Keyboard", "KYBD:", kDevice},
        NameCase{"Screen", "scrn:X.PIC", kDevice}, NameCase{"SerialPort1", "COM1:X.PIC", kMissing},
        NameCase{"SerialPort2", "com2:", kMissing}, NameCase{"Cassette", "CAS1:", kMissing},
        NameCase{"SecondPrinter", "LPT2:X.PIC", kMissing},
        NameCase{"ThirdPrinter", "Lpt3:", kMissing}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.label; });

TEST(FileNameTest, ErrorNumbers) {
  EXPECT_EQ(fileNameErrorNumber(FileNameKind::File), 0);
  EXPECT_EQ(fileNameErrorNumber(FileNameKind::Unreadable), 52);
  EXPECT_EQ(fileNameErrorNumber(FileNameKind::InstalledDevice), 64);
  EXPECT_EQ(fileNameErrorNumber(FileNameKind::MissingDevice), 68);
}

// The code page bytes 0x80 and 0x81 come out as two-byte UTF-8 sequences, and the drive letter is
// not part of the host name.
TEST(FileNameTest, HostNameIsUtf8OfTheCodePage) {
  // 0x80 is C cedilla, 0x81 u umlaut.
  EXPECT_EQ(hostFileName(parseFileName("\x80\x81"
                                       "B.PIC")),
            "\xC3\x87\xC3\xBC"
            "B.PIC");
  EXPECT_EQ(hostFileName(parseFileName("A:chart.PIC")), "chart.PIC");
  // A dot with nothing after it names the file without an extension.
  EXPECT_EQ(hostFileName(parseFileName("CHART.")), "CHART");
}

// With Wildcards::Allowed, the star that the Star case refuses is kept as the name part.
TEST(FileNameTest, PatternsMayHoldWildcards) {
  const FileName pattern = parseFileName("*.PIC", Wildcards::Allowed);
  EXPECT_EQ(pattern.kind, FileNameKind::File);
  EXPECT_EQ(pattern.namePart, "*");
  EXPECT_EQ(pattern.extension, "PIC");
}

}  // namespace
}  // namespace korvik

namespace korvik {
namespace {

struct SameFileCase {
  const char* a;
  const char* b;
  bool same;
};

// Names compare without regard to case or drive. An empty name never matches, not even another
// empty one. A device name never matches, not even itself.
TEST(FileNameTest, SameFileNameComparesAsTheDisksDid) {
  const SameFileCase cases[] = {
      {"TEA.PIC", "TEA.PIC", true},
      {"tea.pic", "TEA.PIC", true},
      {"A:TEA.PIC", "TEA.PIC", true},  // every drive is the current directory
      {"TEA.PIC", "TEAS.PIC", false},
      {"TEA.PIC", "", false},
      {"", "", false},  // no name is no file
      {"LPT1:X.PIC", "LPT1:X.PIC", false},
  };
  for (const SameFileCase& c : cases) {
    EXPECT_EQ(sameFileName(c.a, c.b), c.same) << c.a << " / " << c.b;
  }
}

}  // namespace
}  // namespace korvik
