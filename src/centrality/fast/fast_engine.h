// The fast engine: for each ranking, a run (see fast_run.h) over the compact
// graph with the memo the rankings of one graph share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "centrality/fast/fast_run.h"
#include "centrality/fast/search_memo.h"
#include "centrality/frame/run_frame.h"
#include "centrality/measure_list.h"
#include "graph/collab_graph.h"
#include "platform/memory_probe.h"

class FastEngine {
 public:
  // search_states: the multi-source search states the run may hold (see memory_plan.h).
  FastEngine(const CollabGraph& g, SearchMemo& memo, size_t search_states)
      : g_(g), memo_(memo), search_states_(search_states) {}

  uint64_t num_actors() const { return g_.num_actors(); }

  // What each ranking of g by the measures of the list holds beside its
  // multi-source states, for the memory plan: the largest run's arrays, its
  // workers' stacks, and up to `kept` ranked entries.
  template <class... Measures>
  static uint64_t beside_the_states(MeasureList<Measures...>, const CollabGraph& g, const SearchMemo& memo, int workers,
                                    uint64_t kept) {
    const uint64_t arrays = std::max({FastRun<Measures>::footprint(g, memo, workers)...});
    // The workers', and the progress bar's.
    const uint64_t stacks = static_cast<uint64_t>(workers + 1) * thread_stack_bytes();
    return arrays + stacks + std::min<uint64_t>(kept, g.num_actors()) * RankedList::kEntryBytes;
  }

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
