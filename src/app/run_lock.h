// Two runs writing the same result files would leave a pair made of one
// run's closeness file and the other's harmonic file. A run holds an advisory
// lock (flock) on a lock file beside its result files, PREFIX.lock, from
// before loading until it ends, and removes the file then.
#pragma once

#include <string>

enum class RunLock {
  kTaken,
  kHeldByAnotherRun,
  kUnavailable,  // the lock file cannot be made (say, a read-only folder): the run goes on unguarded
};

// Takes the lock of the result files starting with prefix.
RunLock take_run_lock(const std::string& prefix);

// Removes the lock file, if this run holds it; its lock goes with the process.
void release_run_lock();

// For a run that is being interrupted: as release_run_lock, from any thread.
void release_run_lock_for_good();
