/*
 * Holds at most one pending fault. take serves every operation except Write, whose fault
 * allowWrite counts down by bytes written until it strikes once and is cleared.
 */
#include "platform/files/disk_faults.h"

namespace korvik {

int DiskFaults::take(DiskOperation operation) {
  if (!pending_ || pending_->operation != operation || operation == DiskOperation::Write) return 0;
  const int hostError = pending_->hostError;
  pending_.reset();
  return hostError;
}

WriteAllowance DiskFaults::allowWrite(std::size_t size) {
  if (!pending_ || pending_->operation != DiskOperation::Write) return {size, 0};
  if (size <= pending_->bytesBefore) {
    pending_->bytesBefore -= size;
    return {size, 0};
  }
  const WriteAllowance allowance{pending_->bytesBefore, pending_->hostError};
  pending_.reset();
  return allowance;
}

}  // namespace korvik
