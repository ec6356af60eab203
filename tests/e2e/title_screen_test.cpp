// The title screen and the colour-adapter check, read from the runner's JSON
// dump of the text screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/spine_script.h"
#include "platform/raster/cp437.h"

namespace korvik::spine {
namespace {

using testing::KorvikRun;
using testing::runKorvik;
using testing::RunOptions;

// The parts of a text-screen dump the tests read: each row as code page 437
// codes, and each cell's colour.
struct TextScreen {
  std::string mode;
  std::vector<std::vector<std::uint8_t>> rows;
  std::vector<std::vector<int>> colours;
  bool cursorVisible = true;
};

class DumpReader {
 public:
  explicit DumpReader(const std::vector<std::uint8_t>& dump) : text_(dump.begin(), dump.end()) {}

  TextScreen read() {
    TextScreen screen;
    seek("\"mode\"");
    screen.mode = readString();
    seek("\"cursorVisible\"");
    skipSpace();
    // A dump with false, or anything other than the four letters true at this point, leaves the
    // cursor marked hidden.
    screen.cursorVisible = text_.compare(at_, 4, "true") == 0;
    seek("\"rows\"");
    expect('[');
    // Exactly 25 row strings are read; a dump with fewer fails at the next expected comma or quote
    // and throws rather than returning a short screen.
    for (int row = 0; row < 25; ++row) {
      if (row > 0) expect(',');
      std::vector<std::uint8_t> codes;
      const std::string utf8 = readString();
      for (std::size_t i = 0; i < utf8.size();) {
        const auto character = decodeUtf8(utf8, i);
        if (!character) throw std::runtime_error("bad UTF-8 in the dump");
        // A decoded zero is kept as code 0 rather than looked up, and a character with no code
        // page 437 form becomes '?', so each row keeps one code per character; decodeUtf8 advances
        // i past the bytes it used.
        codes.push_back(*character == 0 ? 0 : unicodeToCp437(*character).value_or('?'));
      }
      screen.rows.push_back(codes);
    }
    seek("\"colours\"");
    expect('[');
    for (int row = 0; row < 25; ++row) {
      if (row > 0) expect(',');
      expect('[');
      std::vector<int> colours;
      for (;;) {
        skipSpace();
        // A row list that closes at once gives an empty colour row; the loop ends only on the
        // closing bracket.
        if (text_[at_] == ']') break;
        if (!colours.empty()) expect(',');
        skipSpace();
        std::size_t used = 0;
        // std::stoi parses from the current position and reports how many characters it took, e.g.
        // "12, 14]" gives 12 with used 2, leaving the position on the comma; non-numeric text
        // makes it throw.
        colours.push_back(std::stoi(text_.substr(at_), &used));
        at_ += used;
      }
      // Steps past the row's closing bracket so the next row's comma or the end follows.
      ++at_;
      screen.colours.push_back(colours);
    }
    return screen;
  }

 private:
  void seek(std::string_view key) {
    // The search starts at the current position, so read() must ask for keys in the order the dump
    // writes them; a key that lies behind the position is never found and throws.
    at_ = text_.find(key, at_);
    if (at_ == std::string::npos) throw std::runtime_error("no " + std::string(key) + " in dump");
    at_ += key.size();
    skipSpace();
    // On return the position sits just after the key's colon, at the start of its value.
    expect(':');
  }
  void skipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n')) ++at_;
  }
  void expect(char c) {
    skipSpace();
    if (at_ >= text_.size() || text_[at_] != c) {
      throw std::runtime_error(std::string("expected ") + c + " in dump");
    }
    ++at_;
  }
  std::string readString() {
    expect('"');
    std::string out;
    while (text_[at_] != '"') {
      if (text_[at_] != '\\') {
        out += text_[at_++];
        continue;
      }
      const char escaped = text_[at_ + 1];
      at_ += 2;
      if (escaped == 'u') {
        out += encodeUtf8(static_cast<char32_t>(std::stoi(text_.substr(at_, 4), nullptr, 16)));
        at_ += 4;
      } else {
        out += escaped == 'n' ? '\n' : escaped;
      }
    }
    ++at_;
    return out;
  }

  std::string text_;
  std::size_t at_ = 0;
};

TextScreen textScreenOf(const KorvikRun& run) {
  return DumpReader(run.dump).read();
}

std::vector<std::uint8_t> codesOf(std::string_view text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// Columns are 1-based as on screen: column 10 with length 23 takes indices 9 to 31.
std::vector<std::uint8_t> slice(const std::vector<std::uint8_t>& row, int column, int length) {
  return std::vector<std::uint8_t>(row.begin() + (column - 1), row.begin() + (column - 1 + length));
}

constexpr std::uint8_t kBlock = 219;

// Each <IDLE> is one pass of the title loop; the keys then run out at the
// next poll and the dump shows the screen that pass drew.
TEST(TitleScreen, OnePassDrawsBannerBoxAndPrompt) {
  const KorvikRun run = runKorvik("<IDLE>");
  ASSERT_EQ(run.status, 0) << run.stderrText;
  // One idle pass sets the 40-column text mode and nothing else reaches the trace.
  EXPECT_EQ(run.trace, std::vector<std::string>{"mode text40"});
  const TextScreen screen = textScreenOf(run);
  EXPECT_EQ(screen.mode, "text40");
  EXPECT_FALSE(screen.cursorVisible);

  // Ten banner rows of blanks and full blocks; rows 2-4 and 6-8 alike.
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 40; ++column) {
      const std::uint8_t code = screen.rows[row][column];
      EXPECT_TRUE(code == ' ' || code == kBlock) << "row " << row + 1 << " column " << column + 1;
    }
  }
  EXPECT_EQ(screen.rows[1], screen.rows[2]);
  EXPECT_EQ(screen.rows[1], screen.rows[3]);
  EXPECT_EQ(screen.rows[5], screen.rows[6]);
  EXPECT_EQ(screen.rows[5], screen.rows[7]);
  // Six letters: runs of columns with a block, parted by blank columns.
  int letters = 0;
  bool inLetter = false;
  for (int column = 0; column < 40; ++column) {
    bool any = false;
    for (int row = 0; row < 10; ++row) any = any || screen.rows[row][column] == kBlock;
    if (any && !inLetter) ++letters;
    inLetter = any;
  }
  EXPECT_EQ(letters, 6);

  for (int row = 11; row <= 15; ++row) {
    // Rows are numbered from 1 here and indexed from 0 in screen.rows, hence row - 1.
    EXPECT_EQ(slice(screen.rows[row - 1], 1, 40), codesOf(std::string(40, ' '))) << "row " << row;
  }
  // The title box: columns 9 to 32 of rows 16 to 20, double lines.
  const std::string rule(22, static_cast<char>(205));
  // Index 15 is row 16: 8 blanks, a corner, 22 rule characters, a corner and 8 blanks make 40
  // columns, putting the corners in columns 9 and 32.
  EXPECT_EQ(slice(screen.rows[15], 1, 40),
            codesOf(std::string(8, ' ') + "\xC9" + rule + "\xBB" + std::string(8, ' ')));
  EXPECT_EQ(slice(screen.rows[19], 1, 40),
            codesOf(std::string(8, ' ') + "\xC8" + rule + "\xBC" + std::string(8, ' ')));
  for (int row = 17; row <= 19; ++row) {
    // Indices 8 and 31 are the box's side columns 9 and 32.
    EXPECT_EQ(screen.rows[row - 1][8], 186) << "row " << row;
    EXPECT_EQ(screen.rows[row - 1][31], 186) << "row " << row;
  }
  // Index 17 is row 18, the middle of the three inner rows, checked blank between the sides.
  EXPECT_EQ(slice(screen.rows[17], 10, 22), codesOf(std::string(22, ' ')));
  for (int row = 16; row <= 20; ++row) {
    for (int column = 9; column <= 32; ++column) {
      EXPECT_EQ(screen.colours[row - 1][column - 1], 12) << "row " << row << " column " << column;
    }
  }
  // Index 22 is row 23; the prompt fills columns 10 to 32, and its first and last cells are
  // checked for colour 14.
  EXPECT_EQ(slice(screen.rows[22], 10, 23), codesOf("press a key to continue"));
  EXPECT_EQ(screen.colours[22][9], 14);
  EXPECT_EQ(screen.colours[22][31], 14);
}

struct ColourCase {
  std::string name;
  int passes;
  int cyclingColour;
};

class TitleColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(TitleColours, OddRowsCycleEvenRowsKeepTheirs) {
  const ColourCase& test = GetParam();
  const KorvikRun run = runKorvik(times(test.passes, "<IDLE>"));
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const TextScreen screen = textScreenOf(run);
  // Only odd-indexed entries are read; even indices, banner rows 1, 3, 5, 7 and 9, take the
  // cycling colour instead, so their zeros are never compared.
  const int fixed[10] = {0, 2, 0, 4, 0, 6, 0, 9, 0, 11};
  for (int row = 0; row < 10; ++row) {
    const int expected = row % 2 == 0 ? test.cyclingColour : fixed[row];
    // The set of the first 40 cells' colours must be exactly the one expected value, so a single
    // stray cell fails the row.
    const std::set<int> used(screen.colours[row].begin(), screen.colours[row].begin() + 40);
    EXPECT_EQ(used, std::set<int>{expected}) << "banner row " << row + 1;
  }
}

// The colour starts at 1 and is advanced before each pass is drawn; after 15
// comes 1, never 0.
INSTANTIATE_TEST_SUITE_P(Passes, TitleColours,
                         ::testing::Values(ColourCase{"First", 1, 2}, ColourCase{"Second", 2, 3},
                                           ColourCase{"Fourteenth", 14, 15},
                                           ColourCase{"FifteenthWrapsToOne", 15, 1},
                                           ColourCase{"Sixteenth", 16, 2}),
                         [](const ::testing::TestParamInfo<ColourCase>& info) {
                           // The case name becomes the test name suffix, so each must be unique
                           // and a valid identifier.
                           return info.param.name;
                         });

// Any key ends the title screen, and has no further effect in the editor.
TEST(TitleScreen, AnyKeyEndsItWithoutActing) {
  // Enter after two idle passes, and an arrow or function key with none, must all end the title
  // the same way.
  const KorvikRun enter = runKorvik("<IDLE><IDLE><ENTER>");
  const KorvikRun arrow = runKorvik("<UP>");
  const KorvikRun function = runKorvik("<F1>");
  for (const KorvikRun* run : {&enter, &arrow, &function}) {
    ASSERT_EQ(run->status, 0) << run->stderrText;
    EXPECT_EQ(run->trace,
              (std::vector<std::string>{"mode text40", "mode graphics", "load KORVSIDE.PIC"}));
  }
  // Equal dumps show that neither the key nor the number of title passes before it changes the
  // editor's first screen.
  EXPECT_EQ(enter.dump, arrow.dump);
  EXPECT_EQ(enter.dump, function.dump);
}

TEST(ColourAdapter, MissingGivesTheMessageAndEndsAfterAKey) {
  RunOptions options;
  options.noColourAdapter = true;
  // The single key x is what ends the message screen.
  const KorvikRun run = runKorvik("x", options);
  EXPECT_EQ(run.status, 1);
  // The screen mode never changes.
  EXPECT_EQ(run.trace, std::vector<std::string>{"end"});
  const TextScreen screen = textScreenOf(run);
  EXPECT_EQ(screen.mode, "text80");
  // The 66-character message plus 14 blanks fills the 80-column row.
  EXPECT_EQ(slice(screen.rows[0], 1, 80),
            codesOf("YOU MUST RUN THIS PROGRAM ON A SYSTEM WITH A COLOR MONITOR ADAPTER" +
                    std::string(14, ' ')));
  EXPECT_EQ(slice(screen.rows[1], 1, 80), codesOf(std::string(80, ' ')));
  // 25 blanks, the 7 characters of - BYE - and 8 blanks make 40, placing it in columns 26 to 32.
  EXPECT_EQ(slice(screen.rows[2], 1, 40),
            codesOf(std::string(25, ' ') + "- BYE -" + std::string(8, ' ')));
}

TEST(ColourAdapter, MissingWaitsForTheKey) {
  RunOptions options;
  options.noColourAdapter = true;
  // The keys run out while it waits: the runner stops it, it has not ended.
  const KorvikRun run = runKorvik("", options);
  // Status 0 here comes from the runner stopping on empty keys, not from the program, which would
  // have left the end entry in the trace.
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.trace.empty());
}

}  // namespace
}  // namespace korvik::spine
