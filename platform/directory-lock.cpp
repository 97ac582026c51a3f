#include "platform/directory-lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

DataDirectoryLock::~DataDirectoryLock() { Release(); }

DataDirectoryLock::Result DataDirectoryLock::TryAcquire() {
  if (fd_ >= 0) return Result::kHeld;
  // O_CLOEXEC: a child run or a hand-over never carries the lock away.
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    reason_ = std::strerror(errno);
    return Result::kUnsupported;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    fd_ = fd;
    return Result::kHeld;
  }
  const int err = errno;
  ::close(fd);
  if (err == EWOULDBLOCK) return Result::kRefused;
  reason_ = std::strerror(err);  // ENOLCK, EOPNOTSUPP, EINVAL, ...
  return Result::kUnsupported;
}

void DataDirectoryLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor releases the lock
  fd_ = -1;
}

}  // namespace platform
