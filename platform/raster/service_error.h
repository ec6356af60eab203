#pragma once

#include <exception>

namespace korvik {

// The error numbers that the services raise. Their meanings are fixed; only the
// editor's error handler turns them into messages.
namespace error {
constexpr int InvalidArgument = 5;
constexpr int OutOfMemory = 7;
constexpr int DeviceTimeout = 24;
constexpr int DeviceFault = 25;
constexpr int BadFileName = 52;
constexpr int FileNotFound = 53;
constexpr int NotAPictureFile = 54;
constexpr int DeviceIoError = 57;
constexpr int DiskFull = 61;
constexpr int PictureCutShort = 62;
constexpr int DeviceName = 64;
constexpr int TooManyFiles = 67;
constexpr int DeviceNotInstalled = 68;
constexpr int WriteProtected = 70;
constexpr int DiskNotReady = 71;
constexpr int DiskError = 72;
}  // namespace error

// A failed service. `location` is 0 when the service raises it; the editor's
// call site fills in its own number before the error handler sees it.
struct ServiceError : std::exception {
  int number = 0;
  int location = 0;

  explicit ServiceError(int errorNumber, int callSite = 0)
      : number(errorNumber), location(callSite) {}
  const char* what() const noexcept override { return "service error"; }
};

}  // namespace korvik
