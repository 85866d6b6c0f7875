// The rankings the program runs: the fast engine over the compact graph, one
// entry for every measure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "centrality/fast/fast_engine.h"
#include "centrality/frame/run_frame.h"
#include "centrality/ranking.h"
#include "graph/collab_graph.h"

// The k actors that rank best by Measure, best first, holding search_states
// multi-source search states (at least 1; see memory_plan.h). Each ranking
// decides from the levels that earlier rankings with the memo found, and
// keeps what its own searches find for the later ones.
template <RankingMeasure Measure>
Ranking fast_ranking(uint64_t k, const CollabGraph& g, SearchMemo& memo, const RunSetup& setup, size_t search_states) {
  return run_ranking<Measure>(k, FastEngine(g, memo, search_states), setup);
}

// Every actor (with an identifier from 0) whose search is not pruned against
// the fixed last score threshold, with its score, best first; one proven
// strictly better than `better` with a score between its own and `better`
// (see run_contenders).
template <RankingMeasure Measure>
Ranking fast_contenders(double threshold, std::optional<double> better, const CollabGraph& g, SearchMemo& memo,
                        const RunSetup& setup, size_t search_states) {
  return run_contenders<Measure>(threshold, better, FastEngine(g, memo, search_states), setup);
}
