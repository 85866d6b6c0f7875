// The cores this process may run on: its affinity mask, which taskset, a
// container or a scheduler may have narrowed below the machine's count.
#pragma once

#include <sched.h>

#include <algorithm>
#include <cstddef>
#include <thread>

// At least 1.
inline size_t process_cores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
  return std::max(std::thread::hardware_concurrency(), 1u);
}
