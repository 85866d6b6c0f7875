// Live counters of the ranking run in progress, read by progress displays and
// benchmarks while the workers update them. Updated once per search, so they
// cost nothing next to the search itself.
#pragma once

#include <atomic>
#include <cstdint>

struct RunProgress {
  std::atomic<bool> running{false};
  std::atomic<uint64_t> sources{0};  // actors this run ranks
  std::atomic<uint64_t> completed{0};  // searches that ran to the end
  std::atomic<uint64_t> pruned{0};  // searches abandoned by the bound
  std::atomic<uint64_t> own_searches{0};  // sources an engine searched on their own; the rest it decided from others
  std::atomic<uint64_t> scanned{0};  // adjacency entries read (films of actors, actors of films)
  // Sources whose searches are done, decided or not yet: an engine that
  // searches ahead of its decisions counts them here, batch by batch.
  std::atomic<uint64_t> searched{0};

  void start(uint64_t source_count) {
    sources = source_count;
    completed = 0;
    pruned = 0;
    own_searches = 0;
    scanned = 0;
    searched = 0;
    running = true;
  }
};
