#include "app/files/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

std::mutex lockMutex;
// Guarded by lockMutex: the lock file this run holds, or -1, and the path to
// remove when the run ends, empty when the file is not a run's own.
int lockFd = -1;
std::string lockPath;

struct Opened {
  int fd;
  int error;  // when fd is -1
  bool made;  // by this run
};

// A new lock file, or the file already there; never through a link.
Opened open_lock_file(const std::string& path) {
  const int made = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (made >= 0 || errno != EEXIST) return {made, errno, true};
  // Locking and reading need no more than read-only; a FIFO must not wait for a writer.
  const int found = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  return {found, errno, false};
}

bool is_regular(int fd) {
  struct stat status {};
  return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

bool same_file(int fd, const std::string& path) {
  struct stat opened {
  }, named{};
  return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

bool holds_run_lock_text(int fd) {
  std::array<char, kRunLockText.size() + 1> text{};
  const ssize_t read = pread(fd, text.data(), text.size(), 0);
  return read == static_cast<ssize_t>(kRunLockText.size()) && std::string_view(text.data(), read) == kRunLockText;
}

bool folder_refuses(int error) {
  return error == EACCES || error == EPERM || error == EROFS || error == ENOENT || error == ENOTDIR;
}

RunLock unavailable(const std::string& path, const char* why) {
  std::fprintf(stderr, "Note: %s: %s: running without the lock\n", path.c_str(), why);
  return RunLock::kUnavailable;
}

RunLock not_opened(const std::string& path, const Opened& opened) {
  if (opened.made && folder_refuses(opened.error)) return RunLock::kUnavailable;
  // A link, which O_NOFOLLOW does not open, or a socket.
  const bool not_a_file = !opened.made && (opened.error == ELOOP || opened.error == ENXIO);
  return unavailable(path, not_a_file ? "not a regular file" : std::strerror(opened.error));
}

// The lock is this run's now, and so is the file when the run made it or a
// killed run left it.
RunLock hold(int fd, const std::string& path, bool made) {
  if (made) {
    // Without the text, should the write fail, the file still goes when the run ends.
    [[maybe_unused]] const ssize_t written = write(fd, kRunLockText.data(), kRunLockText.size());
  }
  lockFd = fd;
  if (made || holds_run_lock_text(fd)) lockPath = path;
  return RunLock::kTaken;
}

}  // namespace

RunLock take_run_lock(const std::string& prefix) {
  const std::string path = prefix + ".lock";
  const std::lock_guard lock(lockMutex);
  // A run that ends removes its lock file: one locked after that removal
  // is no longer the one others find, and is made again.
  for (;;) {
    const Opened opened = open_lock_file(path);
    if (opened.fd < 0 && !opened.made && opened.error == ENOENT) continue;  // removed since
    if (opened.fd < 0) return not_opened(path, opened);
    if (!is_regular(opened.fd)) {
      close(opened.fd);
      return unavailable(path, "not a regular file");
    }
    if (flock(opened.fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      close(opened.fd);
      return error == EWOULDBLOCK ? RunLock::kHeldByAnotherRun : unavailable(path, std::strerror(error));
    }
    if (same_file(opened.fd, path)) return hold(opened.fd, path, opened.made);
    close(opened.fd);
  }
}

void release_run_lock() {
  const std::lock_guard lock(lockMutex);
  if (lockFd < 0) return;
  if (!lockPath.empty()) unlink(lockPath.c_str());  // while locked, so no other run holds the file removed
  close(lockFd);
  lockPath.clear();
  lockFd = -1;
}

void release_run_lock_for_good() {
  lockMutex.lock();  // never unlocked: the process is about to end
  if (!lockPath.empty()) unlink(lockPath.c_str());
}
