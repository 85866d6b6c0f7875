/*
 * Starts a run's threads behind a latch, so none works before all exist, and deals each worker its
 * sources by identifier modulo the worker count.
 */
#include "centrality/frame/run_frame.h"

#include <algorithm>
#include <atomic>
#include <latch>
#include <new>
#include <system_error>
#include <thread>

void run_on_workers(int count, const std::function<void(int)>& work) {
  std::latch go(1);
  std::atomic<bool> all_started{false}, out_of_memory{false};
  std::vector<std::thread> workers;
  workers.reserve(count);
  const auto open_the_gate = [&](bool started) {
    // Set before the latch opens, so a woken worker reads the final value.
    all_started = started;
    go.count_down();
    for (std::thread& worker : workers) worker.join();
  };
  try {
    for (int w = 0; w < count; ++w) {
      workers.emplace_back([&, w] {
        go.wait();
        if (!all_started) return;
        try {
          work(w);
        } catch (const std::bad_alloc&) {
          // An exception escaping a thread would terminate the program, so a flag carries it past
          // the joins.
          out_of_memory = true;
        }
      });
    }
  } catch (const std::system_error&) {
    open_the_gate(false);
    throw;
  }
  open_the_gate(true);
  if (out_of_memory) throw std::bad_alloc();
}

std::vector<Source> compact_sources(const CollabGraph& g, int worker, int workers) {
  std::vector<Source> sources;
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) {
    const int32_t id = g.actor_id(actor);
    // Without the sign test, -12 % 12 == 0 would hand worker 0 a negative identifier.
    if (id >= 0 && id % workers == worker) sources.push_back(Source{id, &g.actor_name(actor), actor});
  }
  std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.id < b.id; });
  return sources;
}
