// The fast engine: for each ranking, a run (see fast_run.h) over the compact
// graph with the memo the rankings of one graph share.
#pragma once

#include <cstdint>
#include <vector>

#include "centrality/fast/fast_run.h"
#include "centrality/fast/search_memo.h"
#include "centrality/frame/run_frame.h"
#include "graph/collab_graph.h"

class FastEngine {
 public:
  // search_states: the multi-source search states the run may hold (see memory_plan.h).
  FastEngine(const CollabGraph& g, SearchMemo& memo, size_t search_states)
      : g_(g), memo_(memo), search_states_(search_states) {}

  uint64_t num_actors() const { return g_.num_actors(); }

  std::vector<Source> sources_of_worker(int worker, int workers) const { return compact_sources(g_, worker, workers); }

  template <class Measure>
  FastRun<Measure> start(const Shares& shares, SharedRanking& shared, const RunSetup& setup) const {
    return FastRun<Measure>(g_, memo_, search_states_, shares, shared, setup);
  }

 private:
  const CollabGraph& g_;
  SearchMemo& memo_;
  size_t search_states_;
};
