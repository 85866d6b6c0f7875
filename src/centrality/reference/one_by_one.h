// The one-by-one engine: every search dequeued entry by entry on the compact
// graph, checking the bound at each entry as the plain search over the maps
// does. The reference the fast engine is held to, byte for byte.
#pragma once

#include <cstdint>
#include <vector>

#include "centrality/frame/one_by_one_search.h"
#include "centrality/frame/run_frame.h"
#include "centrality/ranking.h"
#include "graph/collab_graph.h"

class OneByOneEngine {
 public:
  explicit OneByOneEngine(const CollabGraph& g) : g_(g) {}

  uint64_t num_actors() const { return g_.num_actors(); }

  std::vector<Source> sources_of_worker(int worker, int workers) const { return compact_sources(g_, worker, workers); }

  template <class Measure>
  auto start(const Shares& shares, SharedRanking& shared, const RunSetup& setup) const {
    return OneAtATimeRun(shares, shared, setup.progress, [this] { return OneByOneSearch<Measure>(g_); });
  }

 private:
  const CollabGraph& g_;
};

// The k actors that rank best by Measure, best first.
template <RankingMeasure Measure>
Ranking one_by_one_ranking(uint64_t k, const CollabGraph& g, const RunSetup& setup) {
  return run_ranking<Measure>(k, OneByOneEngine(g), setup);
}
