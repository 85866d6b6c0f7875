// Two runs writing the same result files would leave a pair made of one
// run's closeness file and the other's harmonic file. A run holds an advisory
// lock (flock) on a lock file beside its result files, PREFIX.lock, from
// before loading until it ends, and removes the file then if it is a lock
// file of a run: one it made, or one a run killed with SIGKILL left behind.
// A file of the user's of that name is locked where it is and kept; a link,
// or anything but a regular file, is never opened through.
#pragma once

#include <string>
#include <string_view>

enum class RunLock {
  kTaken,
  kHeldByAnotherRun,
  kUnavailable,  // the lock file cannot be had (say, a read-only folder): the run goes on unguarded
};

// What a run writes in the lock file it makes, which tells it from a file of the user's.
inline constexpr std::string_view kRunLockText = "actors_graph run lock\n";

// Takes the lock of the result files starting with prefix. Where the run is
// to go on without it, says why in a note on standard error, unless its
// folder is missing or takes no new file: the result files meet that too.
RunLock take_run_lock(const std::string& prefix);

// Removes the lock file, if this run holds it; its lock goes with the process.
void release_run_lock();

// For a run that is being interrupted: as release_run_lock, from any thread.
void release_run_lock_for_good();
