// Searches on the compact graph: what the program runs.
#pragma once

#include <vector>

#include "centrality/exact_search.h"
#include "centrality/ranking_run.h"
#include "graph/collab_graph.h"

// The worker's share of 0..MAX_ACTOR_ID, ascending, with the gaps left out;
// negative identifiers are never sources.
std::vector<Source> compact_sources(const CollabGraph& g, int worker, int workers);

class CompactEngine {
 public:
  explicit CompactEngine(const CollabGraph& g) : g_(g) {}

  uint64_t num_actors() const { return g_.num_actors(); }

  std::vector<Source> sources_of_worker(int worker, int workers) const { return compact_sources(g_, worker, workers); }

  template <class Measure, class Report>
  void rank(const Shares& shares, int worker, SharedRanking& shared, Report report) const {
    ExactSearch<Measure> search(g_);
    rank_one_by_one(search, shares[worker], shared, report);
  }

 private:
  const CollabGraph& g_;
};
