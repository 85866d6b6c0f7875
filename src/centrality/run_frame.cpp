/*
 * Defines the run's progress counters and picks each worker's sources from the compact graph.
 */
#include "centrality/run_frame.h"

#include <algorithm>

RunProgress runProgress;

std::vector<Source> compact_sources(const CollabGraph& g, int worker, int workers) {
  std::vector<Source> sources;
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) {
    const int32_t id = g.actor_id(actor);
    // Negative identifiers are never sources; of 12 workers, number 2 takes identifier 26.
    if (id >= 0 && id % workers == worker) sources.push_back(Source{id, &g.actor_name(actor), actor});
  }
  std::sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.id < b.id; });
  return sources;
}
