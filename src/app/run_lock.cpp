#include "app/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace {

std::mutex lockMutex;
std::string lockPath;  // guarded by lockMutex: the lock file this run holds, or empty
int lockFd = -1;

bool same_file(int fd, const std::string& path) {
  struct stat opened {
  }, named{};
  return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

}  // namespace

RunLock take_run_lock(const std::string& prefix) {
  const std::string path = prefix + ".lock";
  const std::lock_guard lock(lockMutex);
  // A run that ends removes its lock file: one locked after that removal
  // is no longer the one others find, and is made again.
  for (;;) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return RunLock::kUnavailable;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      close(fd);
      return error == EWOULDBLOCK ? RunLock::kHeldByAnotherRun : RunLock::kUnavailable;
    }
    if (same_file(fd, path)) {
      lockPath = path;
      lockFd = fd;
      return RunLock::kTaken;
    }
    close(fd);
  }
}

void release_run_lock() {
  const std::lock_guard lock(lockMutex);
  if (lockPath.empty()) return;
  unlink(lockPath.c_str());  // while locked, so no other run holds the file removed
  close(lockFd);
  lockPath.clear();
  lockFd = -1;
}

void release_run_lock_for_good() {
  lockMutex.lock();  // never unlocked: the process is about to end
  if (!lockPath.empty()) unlink(lockPath.c_str());
}
