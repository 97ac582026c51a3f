// The data directory held by one dose run at a time.
//
// A run that drives the exchange files (INVERSE.DAT, INVERSE.SAV, datadump,
// SUMDOSE.ANS) must be alone in its directory: two at once would take each
// other's distances and doses. The lock is advisory and held on the
// directory itself, so no file is created for it; it goes with the process
// (a hand-over or any end releases it) and children do not inherit it.
#pragma once

#include <string>

namespace platform {

class DataDirectoryLock {
 public:
  enum class Result {
    kHeld,         // this run has the directory
    kRefused,      // another run holds it now
    kUnsupported,  // the file system offers no such lock: go on, with a warning
  };

  DataDirectoryLock() = default;
  ~DataDirectoryLock();  // releases
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  // Tries once for the current directory, without waiting. Taking it again
  // while held gives kHeld.
  Result TryAcquire();
  void Release();
  bool Held() const { return fd_ >= 0; }
  // Why the lock is not supported (after kUnsupported).
  const std::string& Reason() const { return reason_; }

 private:
  int fd_ = -1;
  std::string reason_;
};

}  // namespace platform
