#pragma once

#include <cstdint>

#include "centrality/ranking.h"
#include "graph/collab_graph.h"

// The k actors of highest harmonic centrality, best first; writes outputFn + "_h.txt".
Ranking harmonic(uint64_t k, const CollabGraph& g);
