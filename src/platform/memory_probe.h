// What memory the process may still take, read from what the system says of
// its limits, and how the C library's heap is to serve the run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr uint64_t kUnknownMemory = UINT64_MAX;

// The bytes this process may still take: the least of its cgroups' limits
// less their usage (v2, and v1's memory controller; each cgroup up from its
// own), the system's available memory, and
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
//   Each thread's stack would reserve the stack limit (8 MiB, commonly),
//   twelve of them nearly 100 MiB, of which a worker touches a few pages: the
//   threads started from then on reserve kLimitedThreadStack instead.
void plan_the_heap();

// 1 MiB: the runs of L and M take 256 KiB stacks (ulimit -s 256) and give the same files.
inline constexpr uint64_t kLimitedThreadStack = uint64_t{1} << 20;

// The memory one more thread's stack takes from what memory_available says:
// its whole reservation under an address-space limit, else nothing that
// counts (the pages it touches are in the plan's room kept).
uint64_t thread_stack_bytes();

// The figures behind memory_available, read from the texts the system gives them in.
// "MemAvailable:   1234 kB" in /proc/meminfo, or kUnknownMemory.
uint64_t meminfo_available(std::string_view meminfo);
// A cgroup's limit (v2's memory.max, "max" or bytes; v1's
// memory.limit_in_bytes) less its usage (memory.current;
// memory.usage_in_bytes), or kUnknownMemory.
uint64_t cgroup_room(std::string_view max, std::string_view current);

// The memory cgroups that /proc/self/cgroup names: v2's unified one, v1's
// memory controller's, or both on a hybrid system.
struct MemoryCgroup {
  std::string root;  // the hierarchy's mount
  std::string relative;  // the process's group, from the root
  const char* limit_file;
  const char* usage_file;
};
std::vector<MemoryCgroup> memory_cgroups(std::string_view proc_self_cgroup);
