#pragma once

#include <cstddef>
#include <optional>

namespace korvik {

// Failures of the host file system made to order, so that a full or
// write-protected disk can be shown without one. Each fault strikes once and
// is then gone. Nothing but tests injects them.

enum class DiskOperation {
  Create,  // making the new file of a save
  Write,   // writing its bytes
  Rename,  // putting the finished file in place
  Open,    // opening a file to load
  Read,    // reading it
  List,    // reading the directory
};

struct DiskFault {
  DiskOperation operation = DiskOperation::Write;
  int hostError = 0;  // an errno value
  // For Write: how many bytes of the save get through before it strikes.
  std::size_t bytesBefore = 0;
};

// How much of a write may go through, and the errno it then fails with (0 when
// the whole write goes through).
struct WriteAllowance {
  std::size_t bytes = 0;
  int hostError = 0;
};

// The one fault that may be waiting, consulted at each host call.
class DiskFaults {
 public:
  void inject(const DiskFault& fault) { pending_ = fault; }

  // The errno the operation must fail with now, or 0 to go ahead.
  int take(DiskOperation operation);
  // How much of a write of `size` bytes may go through.
  WriteAllowance allowWrite(std::size_t size);

 private:
  std::optional<DiskFault> pending_;
};

}  // namespace korvik
