#pragma once

#include <cstddef>

namespace korvik {

// Failures of the host file system made to order, so that a full or
// write-protected disk can be shown without one. Each fault strikes once and
// is then gone. Nothing but tests sets them.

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

void injectDiskFault(const DiskFault& fault);
void clearDiskFaults();

// Used by the disk services at each host call.

// The errno the operation must fail with now, or 0 to go ahead.
int takeDiskFault(DiskOperation operation);

// How much of a write of `size` bytes may go through, and the errno it then
// fails with (0 when the whole write goes through).
struct WriteAllowance {
  std::size_t bytes = 0;
  int hostError = 0;
};
WriteAllowance allowDiskWrite(std::size_t size);

}  // namespace korvik
