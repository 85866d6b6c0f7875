/*
 * Deals actors out by identifier modulo the worker count; each source points at the graph's own
 * name, so the graph must outlive it.
 */
#include "centrality/compact_engine.h"

std::vector<Source> compact_sources(const CollabGraph& g, int worker, int workers) {
  std::vector<Source> sources;
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) {
    const int32_t id = g.actor_id(actor);
    if (id >= 0 && id % workers == worker) sources.push_back(Source{id, &g.actor_name(actor), actor});
  }
  return sources;
}
