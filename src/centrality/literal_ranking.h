// The plain twin of the rankings: searches straight on the ordered maps, a
// deque of (identifier, distance), a visited bit per identifier 0..MAX_ACTOR_ID
// cleared in full before every search, and the run mutex taken at every check.
// Slow and obviously right; tests and benchmarks hold the real engine to it.
#pragma once

#include <cstdint>

#include "centrality/ranking.h"

namespace literal {

Ranking closeness(uint64_t k);
Ranking harmonic(uint64_t k);

}  // namespace literal
