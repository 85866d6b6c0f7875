#pragma once

#include <cstdint>

#include "centrality/ranking.h"
#include "graph/collab_graph.h"

class SearchMemo;

// The k actors of highest harmonic centrality, best first; writes outputFn + "_h.txt".
Ranking harmonic(uint64_t k, const CollabGraph& g);
// The same, deciding from the levels that earlier rankings with the memo found
// and keeping what its own searches find for the later ones.
Ranking harmonic(uint64_t k, const CollabGraph& g, SearchMemo& memo);

namespace exact_order {
// The same run with every search dequeued entry by entry, as the reference twin.
Ranking harmonic(uint64_t k, const CollabGraph& g);
}  // namespace exact_order
