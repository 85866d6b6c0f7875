#pragma once

#include <cstdint>

#include "centrality/ranking.h"
#include "graph/collab_graph.h"

// The k actors of highest closeness, best first (scores are farness); writes
// outputFn + "_c.txt".
Ranking closeness(uint64_t k, const CollabGraph& g);
