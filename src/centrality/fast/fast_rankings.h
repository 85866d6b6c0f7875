// The rankings the program runs: the fast engine over the compact graph.
#pragma once

#include <cstdint>

#include "centrality/ranking.h"
#include "graph/collab_graph.h"

class SearchMemo;

// The k actors of highest closeness (scores are farness) or harmonic
// centrality, best first. Each decides from the levels that earlier rankings
// with the memo found, and keeps what its own searches find for the later ones.
Ranking closeness(uint64_t k, const CollabGraph& g, SearchMemo& memo);
Ranking harmonic(uint64_t k, const CollabGraph& g, SearchMemo& memo);

// The same with a memo of their own.
Ranking closeness(uint64_t k, const CollabGraph& g);
Ranking harmonic(uint64_t k, const CollabGraph& g);
