#include "centrality/compact_engine.h"

std::vector<Source> CompactEngine::sources_of_worker(int worker, int workers) const {
  std::vector<Source> sources;
  for (uint32_t actor = 0; actor < g_.num_actors(); ++actor) {
    const int32_t id = g_.actor_id(actor);
    if (id >= 0 && id % workers == worker) sources.push_back(Source{id, &g_.actor_name(actor), actor});
  }
  return sources;
}
