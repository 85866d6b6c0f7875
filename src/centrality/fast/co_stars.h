// Counts an actor's co-stars, the actors one step away, each once however many
// films they share: marks in a bit set small enough for the cache, cleared
// through the list of those marked, so a count costs only its casts' length.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "centrality/bit_set.h"
#include "centrality/fast/search/lanes.h"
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

// The cast entries a pass over one source's casts before its search (counting
// its co-stars, looking for a cover) may read. Such a pass can only save the
// search, and one lane's share of a search is about a pass over both sides of
// the searched graph's relations per 256 sources per level. The regulars of a
// series with thousands of principals, one after another, would otherwise
// read its cast once each, which is quadratic; beyond the budget they are
// left to the search, where the lanes of a batch share each pass over a cast.
// Skipping a pass changes only the work: the search finds the same levels.
inline uint64_t pre_search_budget(uint64_t searched_relations) {
  constexpr uint64_t kLeast = 1024;
  return std::max(kLeast, 2 * searched_relations / Lanes::kCount);
}

// The entries one pass over the actor's casts reads.
inline uint64_t cast_entries(const CollabGraph& g, uint32_t actor) {
  uint64_t entries = 0;
  for (uint32_t film : g.films_of(actor)) entries += g.actors_of(film).size();
  return entries;
}
