// How many multi-source search states the fast engine holds at once. They are
// a run's peak (a few tens of bytes per actor of two films or more and per
// film, each), so it holds as many as can search at once (one per core, up to
// one per worker) while they fit in the memory the process may still take,
// and fewer when they do not: the workers then take turns with them, which
// costs time, never exactness. None fitting means the run cannot rank.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graph/linking_graph.h"

// The states of state_bytes each that fit in available bytes, with room kept
// for what the run allocates beside them, at most wanted; 0 when none fits.
size_t states_that_fit(uint64_t state_bytes, uint64_t available, size_t wanted);

// The states the fast engine holds for a ranking of g by so many workers on
// this machine: worked out once by the caller, for both rankings.
size_t planned_search_states(const LinkingGraph& g, int workers);
