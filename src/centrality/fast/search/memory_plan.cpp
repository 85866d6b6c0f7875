/*
 * Sizes the pool of search states by dividing the memory left, after the rest of the run and a
 * reserve, by the footprint of one state.
 */
#include "centrality/fast/search/memory_plan.h"

#include <algorithm>

#include "centrality/fast/search/multi_source_bfs.h"
#include "platform/memory_probe.h"
#include "platform/process_cores.h"

uint64_t room_kept(uint64_t state_bytes) { return state_bytes / 4 + (uint64_t{16} << 20); }

size_t states_that_fit(uint64_t state_bytes, uint64_t beside, uint64_t available, size_t wanted) {
  // With no known limit, memory does not lower the count.
  if (available == kUnknownMemory) return wanted;
  const uint64_t fixed = beside + room_kept(state_bytes);
  // The subtraction below is unsigned and would wrap to a huge count without this.
  if (available <= fixed) return 0;
  // With 64 MiB states, 100 MiB beside and 300 MiB available, 132 MiB is fixed and 168 / 64 gives
  // 2 states.
  return static_cast<size_t>(std::min<uint64_t>(wanted, (available - fixed) / std::max<uint64_t>(state_bytes, 1)));
}

MemoryPlan plan_search_states(const LinkingGraph& g, uint64_t beside, int workers) {
  MemoryPlan plan;
  plan.one_state = MultiSourceBfs::footprint(g);
  plan.needed = plan.one_state + beside + room_kept(plan.one_state);
  plan.available = memory_available();
  const size_t wanted = std::min<size_t>(process_cores(), static_cast<size_t>(workers));
  // needed covers one state only, so states is 0 when a known available is below it.
  plan.states = states_that_fit(plan.one_state, beside, plan.available, wanted);
  return plan;
}
