// Counts an actor's co-stars, the actors one step away, each once however many
// films they share: marks in a bit set small enough for the cache, cleared
// through the list of those marked, so a count costs only its casts' length.
#pragma once

#include <cstdint>
#include <vector>

#include "centrality/bit_set.h"
#include "graph/collab_graph.h"

class CoStarCounter {
 public:
  explicit CoStarCounter(uint32_t actors) : marked_(actors) {}

  uint64_t count(const CollabGraph& g, uint32_t actor) {
    mark(actor);
    for (uint32_t film : g.films_of(actor)) {
      for (uint32_t other : g.actors_of(film)) mark(other);
    }
    const uint64_t co_stars = marked_list_.size() - 1;
    for (uint32_t marked : marked_list_) marked_.erase(marked);
    marked_list_.clear();
    return co_stars;
  }

 private:
  void mark(uint32_t actor) {
    if (marked_.contains(actor)) return;
    marked_.insert(actor);
    marked_list_.push_back(actor);
  }

  BitSet marked_;
  std::vector<uint32_t> marked_list_;
};
