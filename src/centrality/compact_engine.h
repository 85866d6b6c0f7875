// Searches on the compact graph: what the program runs.
#pragma once

#include <vector>

#include "centrality/exact_search.h"
#include "centrality/ranking_run.h"
#include "graph/collab_graph.h"

class CompactEngine {
 public:
  explicit CompactEngine(const CollabGraph& g) : g_(g) {}

  uint64_t num_actors() const { return g_.num_actors(); }

  // Positions are in ascending identifier order, so this is the worker's share
  // of 0..MAX_ACTOR_ID in order with the gaps left out; negative identifiers
  // are never sources.
  std::vector<Source> sources_of_worker(int worker, int workers) const;

  template <class Measure>
  ExactSearch<Measure> make_search() const {
    return ExactSearch<Measure>(g_);
  }

 private:
  const CollabGraph& g_;
};
