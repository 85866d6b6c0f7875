// How many multi-source search states the fast engine holds at once. They are
// a run's peak (a few tens of bytes per actor of two films or more and per
// film, each), so it holds as many as can search at once (one per core, up to
// one per worker) while they fit in the memory the process may still take,
// beside what a ranking holds anyway (its arrays, its workers' stacks), and
// fewer when they do not: the workers then take turns with them, which costs
// time, never exactness. None fitting means the run cannot rank.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graph/linking_graph.h"

// What the run keeps free beside its states and arrays, for what it
// allocates as it goes (lists of sources, the threads' stacks touched, a
// ranking's entries): a quarter of a state and 16 MiB.
uint64_t room_kept(uint64_t state_bytes);

// The states of state_bytes each that fit in available bytes beside the
// `beside` bytes of the rest of the run and the room kept, at most wanted; 0
// when none fits.
size_t states_that_fit(uint64_t state_bytes, uint64_t beside, uint64_t available, size_t wanted);

struct MemoryPlan {
  size_t states = 0;  // 0 when not even one fits
  uint64_t one_state = 0;  // the bytes of one
  uint64_t needed = 0;  // for a ranking with one state: the state, the rest beside it, and the room kept
  uint64_t available = 0;  // what the process may still take, or kUnknownMemory
};

// The states the fast engine holds for the rankings of g by so many workers
// on this machine, beside the `beside` bytes of the rest of each ranking:
// worked out once by the caller, for every ranking of the run.
MemoryPlan plan_search_states(const LinkingGraph& g, uint64_t beside, int workers);
