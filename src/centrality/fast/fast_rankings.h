// The rankings the program runs: the fast engine over the compact graph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "centrality/frame/run_frame.h"
#include "centrality/ranking.h"
#include "graph/collab_graph.h"

class SearchMemo;

// The k actors of highest closeness (scores are farness) or harmonic
// centrality, best first, holding search_states multi-source search states
// (at least 1; see memory_plan.h). Each decides from the levels that earlier
// rankings with the memo found, and keeps what its own searches find for the
// later ones.
Ranking closeness(uint64_t k, const CollabGraph& g, SearchMemo& memo, const RunSetup& setup, size_t search_states);
Ranking harmonic(uint64_t k, const CollabGraph& g, SearchMemo& memo, const RunSetup& setup, size_t search_states);

// Every actor (with an identifier from 0) whose search is not pruned against
// the fixed last score threshold, with its score, best first; one proven
// strictly better than `better` with a score between its own and `better`
// (see run_contenders).
Ranking closeness_contenders(double threshold, std::optional<double> better, const CollabGraph& g, SearchMemo& memo,
                             const RunSetup& setup, size_t search_states);
Ranking harmonic_contenders(double threshold, std::optional<double> better, const CollabGraph& g, SearchMemo& memo,
                            const RunSetup& setup, size_t search_states);
