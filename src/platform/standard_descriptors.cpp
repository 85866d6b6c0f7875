#include "platform/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

bool is_closed(int fd) { return fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

}  // namespace

void hold_closed_standard_descriptors() {
  // In order, so the lower ones are open: each open takes the lowest free descriptor, the one closed.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (is_closed(fd)) open("/dev/null", fd == STDERR_FILENO ? O_WRONLY : O_RDONLY);
  }
}
