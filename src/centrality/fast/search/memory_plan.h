// How many multi-source search states the fast engine holds at once. They are
// a run's peak (a few tens of bytes per actor of two films or more and per
// film, each), so it holds as many as can search at once (one per core, up to
// one per worker) while they fit in the memory the process may still take,
// and fewer when they do not: the workers then take turns with them, which
// costs time, never exactness. None fitting means the run cannot rank.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "centrality/fast/search/linking_graph.h"

inline constexpr uint64_t kUnknownMemory = UINT64_MAX;

// The bytes this process may still take: the least of its cgroup's limit less
// its usage (each cgroup up from its own), the system's available memory, and
// the address-space limit less the process's size; kUnknownMemory when none
// is known.
uint64_t memory_available();

// The states of state_bytes each that fit in available bytes, with room kept
// for what the run allocates beside them, at most wanted; 0 when none fits.
size_t states_that_fit(uint64_t state_bytes, uint64_t available, size_t wanted);

// How the C library's heap serves the run; call before any thread starts.
// - Freed blocks of a mebibyte or more go back to the system at once. glibc
//   would raise its mmap threshold after the first such free and keep later
//   blocks in its heaps, so the search states of a ranking, once freed, would
//   still count in the peak beside those of the next.
// - Under an address-space limit (ulimit -v) every thread's own malloc arena
//   would reserve 64 MiB of it, and a worker's first allocation could fail
//   where the memory plan cannot see it: the threads then share one arena.
void plan_the_heap();

// The states the fast engine holds for a ranking of g on this machine.
size_t planned_search_states(const LinkingGraph& g);

// The figures behind the plan, read from the texts the system gives them in.
// "MemAvailable:   1234 kB" in /proc/meminfo, or kUnknownMemory.
uint64_t meminfo_available(std::string_view meminfo);
// A cgroup's memory.max ("max" or bytes) less its memory.current, or kUnknownMemory.
uint64_t cgroup_room(std::string_view max, std::string_view current);
