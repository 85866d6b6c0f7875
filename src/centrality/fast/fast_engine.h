// The fast engine: for each ranking, a run (see fast_run.h) over the compact
// graph with the memo the rankings of one graph share.
#pragma once

#include <cstdint>
#include <vector>

#include "centrality/fast/fast_run.h"
#include "centrality/fast/search_memo.h"
#include "centrality/run_frame.h"
#include "graph/collab_graph.h"

class FastEngine {
 public:
  FastEngine(const CollabGraph& g, SearchMemo& memo) : g_(g), memo_(memo) {}

  uint64_t num_actors() const { return g_.num_actors(); }

  std::vector<Source> sources_of_worker(int worker, int workers) const { return compact_sources(g_, worker, workers); }

  template <class Measure>
  FastRun<Measure> start(const Shares& shares, SharedRanking& shared) const {
    return FastRun<Measure>(g_, memo_, shares, shared);
  }

 private:
  const CollabGraph& g_;
  SearchMemo& memo_;
};
