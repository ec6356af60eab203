// The picture store over a disk that fails to order: what a save leaves when
// the disk fails before the rename, how it saves on a file system without
// nameless files, and which leftover temporary files go, and when.

#include "platform/files/picture_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/raster/service_error.h"
#include "support/error_of.h"
#include "support/faulty_files.h"
#include "support/korvik_run.h"

namespace korvik {
namespace {

namespace fs = std::filesystem;
using testing::DiskOperation;
using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view kTemporaryPrefix = ".korvik-save-";

using testing::errorOf;

// The number of a process that has ended: it names no running process.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

class PictureStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_.directory = folder_.path();
    testing::writeFileBytes(folder_.path() / "CHART.PIC", kOld);
  }

  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  // The temporary files of this process's saves among the names.
  static std::vector<std::string> ownTemporaries(const std::vector<std::string>& names) {
    const std::string own = std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-";
    std::vector<std::string> found;
    std::copy_if(names.begin(), names.end(), std::back_inserter(found),
                 [&](const std::string& name) { return name.rfind(own, 0) == 0; });
    return found;
  }

  const Bytes kOld = Bytes(16512, 0x42);
  const Bytes kNew = Bytes(16512, 0x99);
  testing::TemporaryDirectory folder_;
  testing::FaultyFiles files_;
  PictureStore store_{files_};
};

TEST_F(PictureStoreTest, ASaveIsWrittenNamelessUntilItTakesItsName) {
  store_.write("CHART.PIC", kNew);
  EXPECT_EQ(files_.namesWhileSaving, std::vector<std::string>{"CHART.PIC"});
  EXPECT_EQ(names(), std::vector<std::string>{"CHART.PIC"});
  EXPECT_EQ(testing::readFileBytes(folder_.path() / "CHART.PIC"), kNew);
}

// A file opened from outside is written and read under exactly its own name:
// through a nameless file as SAVE writes, never cut to eight characters nor
// matched in another case, and nothing but an entry of the folder.
TEST_F(PictureStoreTest, AHostNamedFileIsWrittenAndReadUnderExactlyItsName) {
  testing::writeFileBytes(folder_.path() / "my chart.v2.pic", kOld);
  testing::writeFileBytes(folder_.path() / "MY CHART.V2.PIC", kOld);
  store_.writeHostFile("my chart.v2.pic", kNew);
  EXPECT_EQ(files_.namesWhileSaving,
            (std::vector<std::string>{"CHART.PIC", "MY CHART.V2.PIC", "my chart.v2.pic"}));
  EXPECT_EQ(testing::readFileBytes(folder_.path() / "my chart.v2.pic"), kNew);
  EXPECT_EQ(testing::readFileBytes(folder_.path() / "MY CHART.V2.PIC"), kOld);
  EXPECT_EQ(store_.readHostFile("my chart.v2.pic", 20000), kNew);
  EXPECT_EQ(store_.readHostFile("My Chart.v2.pic", 20000), std::nullopt);
  EXPECT_EQ(store_.readHostFile("CHART.PIC", 100), Bytes(100, 0x42));

  // A new one takes its name; a read-only one stays.
  store_.writeHostFile("the kitchen flowchart.pic", kNew);
  EXPECT_EQ(testing::readFileBytes(folder_.path() / "the kitchen flowchart.pic"), kNew);
  fs::permissions(folder_.path() / "my chart.v2.pic", fs::perms::owner_read);
  EXPECT_EQ(errorOf([this] { store_.writeHostFile("my chart.v2.pic", kOld); }), 70);
  EXPECT_EQ(testing::readFileBytes(folder_.path() / "my chart.v2.pic"), kNew);

  for (const std::string& bad :
       std::vector<std::string>{"", ".", "..", "a/b.pic", std::string("a\0b", 3)}) {
    EXPECT_EQ(errorOf([&] { store_.writeHostFile(bad, kNew); }), 52) << bad;
    EXPECT_EQ(errorOf([&] { store_.readHostFile(bad, 10); }), 52) << bad;
  }
}

struct SyncFailure {
  std::string label;
  int hostError;
  int error;
};

class SyncFailureTest : public PictureStoreTest,
                        public ::testing::WithParamInterface<SyncFailure> {};

// Some disks (a network's, one nearly full) say only at the sync that the
// bytes did not all arrive: the old picture must stay.
TEST_P(SyncFailureTest, IsReportedAndTheOldPictureKept) {
  files_.inject({DiskOperation::Sync, GetParam().hostError, 0});
  EXPECT_EQ(errorOf([this] { store_.write("CHART.PIC", kNew); }), GetParam().error);
  EXPECT_EQ(names(), std::vector<std::string>{"CHART.PIC"});
  EXPECT_EQ(testing::readFileBytes(folder_.path() / "CHART.PIC"), kOld);
}

INSTANTIATE_TEST_SUITE_P(Failures, SyncFailureTest,
                         ::testing::Values(SyncFailure{"InputOutput", EIO, 57},
                                           SyncFailure{"NoSpace", ENOSPC, 61},
                                           SyncFailure{"Quota", EDQUOT, 61}),
                         [](const auto& info) { return info.param.label; });

struct NamelessRefusal {
  std::string label;
  int hostError;
  // 0: the save goes through a named temporary file.
  int error;
};

class NamelessRefusalTest : public PictureStoreTest,
                            public ::testing::WithParamInterface<NamelessRefusal> {};

TEST_P(NamelessRefusalTest, GoesThroughANamedTemporaryOrIsReported) {
  const NamelessRefusal& c = GetParam();
  files_.inject({DiskOperation::Nameless, c.hostError, 0});
  EXPECT_EQ(errorOf([this] { store_.write("CHART.PIC", kNew); }), c.error);
  if (c.error == 0) {
    // While it was written the new file had a name of this process's.
    EXPECT_EQ(ownTemporaries(files_.namesWhileSaving).size(), 1u);
    EXPECT_EQ(files_.namesWhileSaving.size(), 2u);
  }
  EXPECT_EQ(names(), std::vector<std::string>{"CHART.PIC"});
  EXPECT_EQ(testing::readFileBytes(folder_.path() / "CHART.PIC"), c.error == 0 ? kNew : kOld);
}

INSTANTIATE_TEST_SUITE_P(Refusals, NamelessRefusalTest,
                         ::testing::Values(NamelessRefusal{"FileSystemWithout", EOPNOTSUPP, 0},
                                           NamelessRefusal{"KernelWithout", EISDIR, 0},
                                           NamelessRefusal{"FlagUnknown", EINVAL, 0},
                                           NamelessRefusal{"NoSpace", ENOSPC, 61},
                                           NamelessRefusal{"ReadOnly", EROFS, 70}),
                         [](const auto& info) { return info.param.label; });

TEST_F(PictureStoreTest, ANamedTemporaryGoesWhenTheSaveFails) {
  files_.inject({DiskOperation::Nameless, EOPNOTSUPP, 0});
  store_.write("NEW.PIC", kNew);
  files_.inject({DiskOperation::Nameless, EOPNOTSUPP, 0});
  files_.inject({DiskOperation::Write, ENOSPC, 100});
  EXPECT_EQ(errorOf([this] { store_.write("CHART.PIC", kNew); }), 61);
  EXPECT_EQ(names(), (std::vector<std::string>{"CHART.PIC", "NEW.PIC"}));
}

// A temporary file in the folder, and whether a tidy-up must remove it.
struct Leftover {
  std::string label;
  // The name; "{dead}" stands for the number of an ended process, "{own}"
  // for this one's (a process that runs).
  std::string name;
  int minutesOld;
  bool removed;
};

const std::vector<Leftover> kLeftovers = {
    {"OwnerGone", ".korvik-save-{dead}-a1b2c3", 0, true},
    {"OwnerRunning", ".korvik-save-{own}-d4e5f6", 0, false},
    {"OwnerRunningButOlderThanASave", ".korvik-save-{own}-g7h8i9", 11, true},
    {"OwnerRunningNineMinutes", ".korvik-save-{own}-j0k1l2", 9, false},
    {"NoOwnerOld", ".korvik-save-m3n4o5", 11, true},
    {"NoOwnerRecent", ".korvik-save-p6q7r8", 0, false},
    {"OtherHiddenFileOld", ".korvik-saver", 60, false},
    {"NotHidden", "korvik-save-{dead}-s9t0u1", 60, false},
};

std::string withNumbers(std::string name, pid_t dead) {
  for (const auto& [mark, number] : {std::pair<std::string, pid_t>{"{dead}", dead},
                                     std::pair<std::string, pid_t>{"{own}", ::getpid()}}) {
    if (const std::size_t at = name.find(mark); at != std::string::npos) {
      name.replace(at, mark.size(), std::to_string(number));
    }
  }
  return name;
}

// Each way the store comes to tidy the folder: a save, a listing, start-up.
struct Tidying {
  std::string label;
  std::function<void(PictureStore&)> run;
};

class LeftoverTest : public PictureStoreTest, public ::testing::WithParamInterface<Tidying> {};

TEST_P(LeftoverTest, GoByOwnerAndAgeAndNothingElseDoes) {
  const pid_t dead = endedProcess();
  for (const Leftover& leftover : kLeftovers) {
    const fs::path path = folder_.path() / withNumbers(leftover.name, dead);
    testing::writeFileBytes(path, Bytes(100, 1));
    fs::last_write_time(
        path, fs::file_time_type::clock::now() - std::chrono::minutes(leftover.minutesOld));
  }
  GetParam().run(store_);
  const std::vector<std::string> left = names();
  for (const Leftover& leftover : kLeftovers) {
    const bool there = std::count(left.begin(), left.end(), withNumbers(leftover.name, dead)) == 1;
    EXPECT_EQ(there, !leftover.removed) << leftover.label;
  }
  EXPECT_EQ(std::count(left.begin(), left.end(), "CHART.PIC"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tidyings, LeftoverTest,
    ::testing::Values(Tidying{"Save", [](PictureStore& store) { store.write("NEW.PIC", {1}); }},
                      Tidying{"Files", [](PictureStore& store) { store.list("*.PIC"); }},
                      Tidying{"StartUp", [](PictureStore& store) { store.removeLeftovers(); }}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace korvik
