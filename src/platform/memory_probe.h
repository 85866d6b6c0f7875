// What memory the process may still take, read from what the system says of
// its limits, and how the C library's heap is to serve the run.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr uint64_t kUnknownMemory = UINT64_MAX;

// The bytes this process may still take: the least of its cgroup's limit less
// its usage (each cgroup up from its own), the system's available memory, and
// the address-space limit less the process's size; kUnknownMemory when none
// is known.
uint64_t memory_available();

// How the C library's heap serves the run; call before any thread starts.
// - Freed blocks of a mebibyte or more go back to the system at once. glibc
//   would raise its mmap threshold after the first such free and keep later
//   blocks in its heaps, so the search states of a ranking, once freed, would
//   still count in the peak beside those of the next.
// - Under an address-space limit (ulimit -v) every thread's own malloc arena
//   would reserve 64 MiB of it, and a worker's first allocation could fail
//   where the memory plan cannot see it: the threads then share one arena.
void plan_the_heap();

// The figures behind memory_available, read from the texts the system gives them in.
// "MemAvailable:   1234 kB" in /proc/meminfo, or kUnknownMemory.
uint64_t meminfo_available(std::string_view meminfo);
// A cgroup's memory.max ("max" or bytes) less its memory.current, or kUnknownMemory.
uint64_t cgroup_room(std::string_view max, std::string_view current);
