/*
 * Answers how many searches can run side by side, from the process's cores, the worker setting and
 * the identifiers in the loaded store, so the store has to be filled before busy workers are
 * counted.
 */
#include "machine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/run_sequence.h"
#include "graph/store.h"
#include "platform/process_cores.h"

namespace {

int workers = kWorkers;

}  // namespace

int usable_cores() { return static_cast<int>(process_cores()); }

int bench_workers() { return workers; }
void use_bench_workers(int count) { workers = count; }

int busy_workers() {
  std::vector<bool> busy(workers, false);
  for (const auto& [id, actor] : A)
    if (id >= 0) busy[id % workers] = true;
  return static_cast<int>(std::count(busy.begin(), busy.end(), true));
}

// At least 1, even for an empty store, because rates are divided by it.
int parallel_width() { return std::max(1, std::min(usable_cores(), busy_workers())); }

std::string threads_text() {
  return std::to_string(workers) + " workers on " + std::to_string(usable_cores()) + " usable cores";
}

std::string load_text() {
  double load[3] = {0, 0, 0};
  if (getloadavg(load, 3) != 3) return "load average unknown";
  char text[96];
  std::snprintf(text, sizeof text, "load average %.2f %.2f %.2f on %d cores online", load[0], load[1], load[2],
                static_cast<int>(std::thread::hardware_concurrency()));
  return text;
}
