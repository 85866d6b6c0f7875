/*
 * Puts one line on standard error from two flags and the time since the run's start, once the
 * terminal checks let it through. Paths and flags are matched by position, closeness first and
 * harmonic second, so result_paths and the caller's array must keep the same order.
 */
#include "app/files/run_summary.h"

#include <unistd.h>

#include <cstdio>

#include "app/files/result_file.h"

namespace {

// "2.4 s", or "3 min 05 s" from a minute on.
std::string duration_text(std::chrono::steady_clock::duration elapsed) {
  const double seconds = std::chrono::duration<double>(elapsed).count();
  char text[48];
  if (seconds < 60) {
    std::snprintf(text, sizeof text, "%.1f s", seconds);
  } else {
    // The cast cuts the fraction rather than rounding: 125.9 becomes 125, then 125 / 60 = 2 and
    // 125 % 60 = 5, giving "2 min 05 s".
    const auto whole = static_cast<long long>(seconds);
    std::snprintf(text, sizeof text, "%lld min %02lld s", whole / 60, whole % 60);
  }
  return text;
}

}  // namespace

void tell_what_was_written(const std::string& prefix, bool quiet, const std::array<bool, 2>& written_files,
                           std::chrono::steady_clock::time_point started) {
  if (isatty(STDERR_FILENO) != 1 || (!quiet && isatty(STDOUT_FILENO) == 1)) return;
  const std::vector<std::string> paths = result_paths(prefix);
  const std::string& closeness = paths[0];
  const std::string& harmonic = paths[1];
  const bool closeness_written = written_files[0], harmonic_written = written_files[1];
  // Flags {false, true} reach the third case, which names the harmonic file and puts the closeness
  // one in "(not ...)".
  const std::string written = closeness_written && harmonic_written ? closeness + " and " + harmonic
                              : closeness_written                   ? closeness + " (not " + harmonic + ")"
                              : harmonic_written                    ? harmonic + " (not " + closeness + ")"
                                                                    : "no result file";
  std::fprintf(stderr, "Wrote %s in %s\n", written.c_str(),
               duration_text(std::chrono::steady_clock::now() - started).c_str());
}
