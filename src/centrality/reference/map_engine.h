// The map engine: searches straight on the store's tables A and F, a deque of
// (identifier, distance), a visited bit per identifier 0..MAX_ACTOR_ID cleared
// in full before every search, and the run mutex taken at every check. Slow
// and obviously right; the tests and the benchmark hold the other engines to it.
#pragma once

#include <cstdint>

#include "centrality/frame/run_frame.h"
#include "centrality/ranking.h"

namespace map_engine {

Ranking closeness(uint64_t k, const RunSetup& setup);
Ranking harmonic(uint64_t k, const RunSetup& setup);

}  // namespace map_engine
