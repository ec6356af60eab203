#include "picture/picture_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvik {
namespace {

constexpr std::uint8_t kOldByte = 0xAA;

// Data bytes that differ from their neighbours and from kOldByte, so that a
// shifted or missing byte shows.
std::uint8_t dataByte(std::size_t i) {
  return static_cast<std::uint8_t>((i * 37 + 11) % 251);
}

PictureBuffer patternBuffer() {
  PictureBuffer buffer{};
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = dataByte(i);
  return buffer;
}

PictureBuffer oldBuffer() {
  PictureBuffer buffer{};
  buffer.fill(kOldByte);
  return buffer;
}

// A memory-image file with the given header fields and `dataBytes` data bytes of
// the pattern, then `trailing` more bytes (end mark and filler or anything).
std::vector<std::uint8_t> makeFile(std::uint16_t segment, std::uint16_t offset,
                                   std::uint16_t length, std::size_t dataBytes,
                                   std::size_t trailing = 0) {
  std::vector<std::uint8_t> file = {0xFD,
                                    static_cast<std::uint8_t>(segment & 0xFF),
                                    static_cast<std::uint8_t>(segment >> 8),
                                    static_cast<std::uint8_t>(offset & 0xFF),
                                    static_cast<std::uint8_t>(offset >> 8),
                                    static_cast<std::uint8_t>(length & 0xFF),
                                    static_cast<std::uint8_t>(length >> 8)};
  for (std::size_t i = 0; i < dataBytes; ++i) file.push_back(dataByte(i));
  for (std::size_t i = 0; i < trailing; ++i) file.push_back(0x5A);
  return file;
}

TEST(PictureFileTest, WrittenFileHasTheMemoryImageLayout) {
  const PictureBuffer buffer = patternBuffer();
  const std::vector<std::uint8_t> file = encodePictureFile(buffer);

  ASSERT_EQ(file.size(), 16512u);
  const std::vector<std::uint8_t> header(file.begin(), file.begin() + 7);
  EXPECT_EQ(header, (std::vector<std::uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}));
  for (std::size_t i = 0; i < 16384; ++i) {
    ASSERT_EQ(file[7 + i], dataByte(i)) << "data byte " << i;
  }
  EXPECT_EQ(file[16391], 0x1A);
}

TEST(PictureFileTest, RoundTripRestoresEveryByteIncludingTheTails) {
  PictureBuffer buffer = patternBuffer();
  // The bytes that belong to no pixel row travel like the rest.
  for (std::size_t i = 8000; i < 8192; ++i) buffer[i] = 0xE7;
  for (std::size_t i = 16192; i < 16384; ++i) buffer[i] = 0x3C;

  PictureBuffer loaded = oldBuffer();
  const PictureReadResult result = readPictureFile(encodePictureFile(buffer), loaded);

  EXPECT_EQ(result.outcome, PictureReadOutcome::Ok);
  EXPECT_EQ(result.bytesPlaced, 16384u);
  EXPECT_EQ(result.header.segment, 0xB800);
  EXPECT_EQ(result.header.length, 16384);
  EXPECT_TRUE(loaded == buffer);
}

struct ReadCase {
  std::string name;
  std::function<std::vector<std::uint8_t>()> file;
  PictureReadOutcome outcome;
  PictureField faultyField;
  // The buffer afterwards: `fromFile` pattern bytes from byte 0, then `zeros`
  // zero bytes (the padding of the last record), the rest as it was.
  std::size_t fromFile;
  std::size_t zeros;
};

class PictureReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PictureReadTest, PlacesWhatTheRulesSay) {
  const ReadCase& c = GetParam();
  PictureBuffer buffer = oldBuffer();
  const PictureReadResult result = readPictureFile(c.file(), buffer);

  EXPECT_EQ(result.outcome, c.outcome);
  EXPECT_EQ(result.faultyField, c.faultyField);
  EXPECT_EQ(result.bytesPlaced, c.fromFile + c.zeros);
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    const std::uint8_t expected =
        i < c.fromFile ? dataByte(i) : (i < c.fromFile + c.zeros ? 0 : kOldByte);
    ASSERT_EQ(buffer[i], expected) << "buffer byte " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureReadTest,
    ::testing::Values(
        ReadCase{"EmptyFileIsNotAPicture", [] { return std::vector<std::uint8_t>{}; },
                 PictureReadOutcome::NotAPicture, PictureField::Marker, 0, 0},
        ReadCase{"WrongMarkerLeavesTheBufferAlone",
                 [] {
                   auto file = makeFile(0xB800, 0, 16384, 16384, 121);
                   file[0] = 0xFE;
                   return file;
                 },
                 PictureReadOutcome::NotAPicture, PictureField::Marker, 0, 0},
        ReadCase{"SegmentAndOffsetAreIgnored",
                 [] { return makeFile(0x1234, 0x5678, 16384, 16384, 121); }, PictureReadOutcome::Ok,
                 PictureField::None, 16384, 0},
        ReadCase{"ShortLengthReplacesOnlyThatMany",
                 [] { return makeFile(0xB800, 0, 100, 16384, 121); }, PictureReadOutcome::Ok,
                 PictureField::None, 100, 0},
        ReadCase{"LengthZeroPlacesNothing", [] { return makeFile(0xB800, 0, 0, 16384, 121); },
                 PictureReadOutcome::Ok, PictureField::None, 0, 0},
        // 7 + 1000 = 1007 bytes fill 8 records of 128 (1024 bytes): 1017 data
        // bytes, the last 17 of them padding zeros.
        ReadCase{"CutShortFileKeepsWhatWasReadAndTheZeroPadding",
                 [] { return makeFile(0xB800, 0, 16384, 1000); }, PictureReadOutcome::CutShort,
                 PictureField::Data, 1000, 17},
        // Exactly 8 records: 1017 data bytes, no padding.
        ReadCase{"CutShortAtARecordBoundary", [] { return makeFile(0xB800, 0, 16384, 1017); },
                 PictureReadOutcome::CutShort, PictureField::Data, 1017, 0},
        // Only the marker: the padding supplies a header of zeros, length 0.
        ReadCase{"MarkerAloneIsAnEmptyPicture", [] { return std::vector<std::uint8_t>{0xFD}; },
                 PictureReadOutcome::Ok, PictureField::None, 0, 0},
        // 16,391 bytes pad to 16,512: the data is complete.
        ReadCase{"NoEndMarkStillLoads", [] { return makeFile(0xB800, 0, 16384, 16384); },
                 PictureReadOutcome::Ok, PictureField::None, 16384, 0},
        // The last data byte lies in the padding of the last record.
        ReadCase{"LastDataByteInThePadding", [] { return makeFile(0xB800, 0, 16384, 16383); },
                 PictureReadOutcome::Ok, PictureField::None, 16383, 1},
        ReadCase{"BytesAfterTheFillerAreIgnored",
                 [] { return makeFile(0xB800, 0, 16384, 16384, 4000); }, PictureReadOutcome::Ok,
                 PictureField::None, 16384, 0},
        ReadCase{"LengthAboveTheBufferPlacesOnlyTheBuffer",
                 [] { return makeFile(0xB800, 0, 0xFFFF, 16384, 4000); }, PictureReadOutcome::Ok,
                 PictureField::None, 16384, 0}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

}  // namespace
}  // namespace korvik
