/*
 * Wraps the host's POSIX file system so that tests can make chosen calls fail with an errno. Each
 * call of names, read and create, and each write, sync and rename of a new file, first takes the
 * earliest waiting fault of its kind from the shared pending list and raises it as the host would.
 * The new files it hands out keep a reference back to their FaultyFiles, so faults injected after
 * create still reach them. A sync also records the folder's names for the test to inspect.
 */
#include "support/faulty_files.h"

#include <algorithm>
#include <utility>

namespace korvik::testing {
namespace {

using posix_files::raiseHostFailure;

// The host's new file, with the faults of its owner's disk.
class FaultyNewFile final : public NewFile {
 public:
  FaultyNewFile(FaultyFiles& files, std::filesystem::path folder, std::unique_ptr<NewFile> file)
      : files_(files), folder_(std::move(folder)), file_(std::move(file)) {}

  // A write cut short still puts its allowed prefix into the real file before raising, so the disk
  // holds a partial save; with bytesBefore 10 and two writes of 6 bytes, the first passes whole
  // and the second writes 4 bytes and then fails.
  void write(const std::vector<std::uint8_t>& bytes) override {
    int hostError = 0;
    const std::size_t allowed = files_.allowWrite(bytes.size(), hostError);
    file_->write(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + allowed));
    if (hostError != 0) raiseHostFailure(hostError);
  }
  void sync() override {
    // The fault is raised before the real sync, so a failed sync leaves the file unsynced and
    // records no names.
    if (const int fault = files_.take(DiskOperation::Sync)) raiseHostFailure(fault);
    file_->sync();
    // Listed through host() rather than files_.names, so that recording the names never takes a
    // waiting List fault.
    files_.namesWhileSaving = files_.host().names(folder_);
  }
  void putInPlace(const std::string& name) override {
    // Checked before the rename, so a failure leaves the finished file out of place.
    if (const int fault = files_.take(DiskOperation::Rename)) raiseHostFailure(fault);
    file_->putInPlace(name);
  }

 private:
  FaultyFiles& files_;
  std::filesystem::path folder_;
  std::unique_ptr<NewFile> file_;
};

}  // namespace

std::vector<DiskFault>::iterator FaultyFiles::pending(DiskOperation operation) {
  // Faults of one operation strike in the order they were injected.
  return std::find_if(pending_.begin(), pending_.end(),
                      [operation](const DiskFault& fault) { return fault.operation == operation; });
}

int FaultyFiles::take(DiskOperation operation) {
  const auto fault = pending(operation);
  if (fault == pending_.end()) return 0;
  const int hostError = fault->hostError;
  // Erased after its errno is copied; a fault injected with hostError 0 is used up yet reads as no
  // fault.
  pending_.erase(fault);
  return hostError;
}

std::size_t FaultyFiles::allowWrite(std::size_t size, int& hostError) {
  hostError = 0;
  const auto fault = pending(DiskOperation::Write);
  if (fault == pending_.end()) return size;
  // A write that exactly uses up bytesBefore passes whole and leaves the fault at 0, so the next
  // write of one byte or more fails with nothing written.
  if (size <= fault->bytesBefore) {
    fault->bytesBefore -= size;
    return size;
  }
  const std::size_t allowed = fault->bytesBefore;
  hostError = fault->hostError;
  pending_.erase(fault);
  return allowed;
}

std::vector<std::string> FaultyFiles::names(const std::filesystem::path& folder) {
  if (const int fault = take(DiskOperation::List)) raiseHostFailure(fault);
  return host_.names(folder);
}

std::optional<Entry> FaultyFiles::lookUp(const std::filesystem::path& folder,
                                         const std::string& name) {
  // Look-ups have no DiskOperation, so they go straight to the host.
  return host_.lookUp(folder, name);
}

std::optional<std::vector<std::uint8_t>> FaultyFiles::read(const std::filesystem::path& folder,
                                                           const std::string& name,
                                                           std::size_t limit) {
  if (const int fault = take(DiskOperation::Read)) raiseHostFailure(fault);
  return host_.read(folder, name, limit);
}

std::unique_ptr<NewFile> FaultyFiles::create(const std::filesystem::path& folder,
                                             std::optional<unsigned> permissions) {
  // The Create fault is checked first; a Nameless fault is only used up when create gets past it.
  if (const int fault = take(DiskOperation::Create)) raiseHostFailure(fault);
  // The host refused a nameless file: what the host's file system does then.
  const int refusal = take(DiskOperation::Nameless);
  std::unique_ptr<NewFile> file =
      refusal != 0 ? posix_files::createNamedInstead(folder, permissions, refusal)
                   : host_.create(folder, permissions);
  // The named-instead file is wrapped too, so its writes, sync and rename meet the waiting faults
  // as well.
  return std::make_unique<FaultyNewFile>(*this, folder, std::move(file));
}

void FaultyFiles::syncNames(const std::filesystem::path& folder) {
  host_.syncNames(folder);
}

void FaultyFiles::removeLeftovers(const std::filesystem::path& folder) {
  host_.removeLeftovers(folder);
}

}  // namespace korvik::testing
