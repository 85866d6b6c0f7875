/*
 * Measures a stage by reading the clock and the process's resource usage before and after it, with
 * standard output silenced in between.
 */
#include "stage_meter.h"

#include <sys/resource.h>

#include <chrono>

#include "quiet_stdout.h"

namespace {

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

rusage own_usage() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage;
}

double cpu_seconds(const rusage& usage) { return seconds(usage.ru_utime) + seconds(usage.ru_stime); }

}  // namespace

Usage measure_stage(const std::function<void()>& stage) {
  const rusage before = own_usage();
  const auto started = std::chrono::steady_clock::now();
  {
    // The inner scope ends before the clock is read, so flushing the stage's buffered output
    // counts as part of its cost.
    const QuietStdout quiet;
    stage();
  }
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
  const rusage after = own_usage();
  // CPU time is a difference, but the peak is the process's high-water mark, so a small stage
  // after a large one shows the larger figure.
  return Usage{wall.count(), cpu_seconds(after) - cpu_seconds(before), after.ru_maxrss};
}
