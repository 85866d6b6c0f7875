// What one stage of a run costs: wall time, CPU time and peak memory.
#pragma once

#include <functional>

struct Usage {
  double wall_s = 0;
  double cpu_s = 0;  // user + system time of every thread of the process
  long peak_rss_kib = 0;  // highest resident set of the process so far
};

// Runs stage with standard output sent to /dev/null, so console writes cost
// what they cost a user who redirects the program, and no terminal speed leaks in.
Usage measure_stage(const std::function<void()>& stage);
