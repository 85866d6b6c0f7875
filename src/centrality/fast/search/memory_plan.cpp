#include "centrality/fast/search/memory_plan.h"

#include <algorithm>

#include "centrality/fast/search/multi_source_bfs.h"
#include "platform/memory_probe.h"
#include "platform/process_cores.h"

// The reserve covers the run's other allocations (lists of sources, the
// threads' stacks touched, an entry-by-entry search now and then): a
// quarter of a state and 16 MiB.
size_t states_that_fit(uint64_t state_bytes, uint64_t available, size_t wanted) {
  if (available == kUnknownMemory) return wanted;
  const uint64_t reserve = state_bytes / 4 + (uint64_t{16} << 20);
  if (available <= reserve) return 0;
  return static_cast<size_t>(std::min<uint64_t>(wanted, (available - reserve) / std::max<uint64_t>(state_bytes, 1)));
}

size_t planned_search_states(const LinkingGraph& g, int workers) {
  const size_t wanted = std::min<size_t>(process_cores(), static_cast<size_t>(workers));
  return states_that_fit(MultiSourceBfs::footprint(g), memory_available(), wanted);
}
