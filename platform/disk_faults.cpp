/*
 * Keeps one process-wide pending fault in a function-local static, replaced by each injection and
 * cleared by clearDiskFaults.
 */
#include "platform/disk_faults.h"

#include <optional>

namespace korvik {
namespace {

std::optional<DiskFault>& pendingFault() {
  static std::optional<DiskFault> fault;
  return fault;
}

}  // namespace

void injectDiskFault(const DiskFault& fault) {
  pendingFault() = fault;
}

void clearDiskFaults() {
  pendingFault().reset();
}

int takeDiskFault(DiskOperation operation) {
  auto& fault = pendingFault();
  // A Write fault is never spent here; it waits for allowDiskWrite.
  if (!fault || fault->operation != operation || operation == DiskOperation::Write) return 0;
  const int hostError = fault->hostError;
  fault.reset();
  return hostError;
}

WriteAllowance allowDiskWrite(std::size_t size) {
  auto& fault = pendingFault();
  if (!fault || fault->operation != DiskOperation::Write) return {size, 0};
  // With bytesBefore 100, two 64-byte writes give 64 whole, then 36 and the errno.
  if (size <= fault->bytesBefore) {
    fault->bytesBefore -= size;
    return {size, 0};
  }
  const WriteAllowance allowance{fault->bytesBefore, fault->hostError};
  fault.reset();
  return allowance;
}

}  // namespace korvik
