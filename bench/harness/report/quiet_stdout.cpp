/*
 * Points the standard output descriptor at /dev/null and later back, through a saved duplicate.
 */
#include "quiet_stdout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

QuietStdout::QuietStdout() : saved_(dup(STDOUT_FILENO)) {
  // Text buffered earlier must reach the real output before the switch.
  std::fflush(stdout);
  const int null = open("/dev/null", O_WRONLY);
  if (saved_ < 0 || null < 0 || dup2(null, STDOUT_FILENO) < 0)
    throw std::runtime_error("cannot send standard output to /dev/null");
  close(null);
}

QuietStdout::~QuietStdout() {
  // Flushed before restoring, or silenced text would appear in the report.
  std::fflush(stdout);
  dup2(saved_, STDOUT_FILENO);
  close(saved_);
}
