// Counts an actor's co-stars, the actors one step away, each once however many
// films they share: marks in a bit set small enough for the cache, cleared
// through the list of those marked, so a count costs only its casts' length.
// A film's cast stays marked for the next count, as long as the actors
// counted have that film, and is then replaced by the longest cast of the
// next: the regulars of a series sit together in the layout, so they come one
// after another, and each would otherwise read that long cast again (on
// IMDb's television graph the whole run took 0.69 times the CPU time, 2 pairs
// of runs, 15 cores).
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "centrality/bit_set.h"
#include "centrality/fast/search/lanes.h"
#include "graph/collab_graph.h"

class CoStarCounter {
 public:
  explicit CoStarCounter(uint32_t actors) : marked_(actors) {}

  uint64_t count(const CollabGraph& g, uint32_t actor) {
    const auto films = g.films_of(actor);
    if (std::find(films.begin(), films.end(), kept_film_) == films.end()) keep_cast_of(g, longest_film(g, actor));
    const size_t kept = marked_count_;
    mark({&actor, 1});
    for (uint32_t film : films) {
      if (film != kept_film_) mark(g.actors_of(film));
    }
    const uint64_t co_stars = marked_count_ - 1;
    unmark_from(kept);
    return co_stars;
  }

 private:
  static constexpr uint32_t kNoFilm = UINT32_MAX;

  static uint32_t longest_film(const CollabGraph& g, uint32_t actor) {
    uint32_t longest = kNoFilm;
    size_t cast = 0;
    for (uint32_t film : g.films_of(actor)) {
      if (g.actors_of(film).size() > cast) {
        longest = film;
        cast = g.actors_of(film).size();
      }
    }
    return longest;
  }

  void keep_cast_of(const CollabGraph& g, uint32_t film) {
    unmark_from(0);
    kept_film_ = film;
    if (film != kNoFilm) mark(g.actors_of(film));
  }

  // Without a branch on whether each is marked already, which casts of actors
  // met before make a coin toss: every actor is written to the list, which
  // grows past it only when it is new (the television graph 0.97 times the
  // CPU time, the pass half as long, 2 pairs of runs).
  void mark(std::span<const uint32_t> actors) {
    if (marked_list_.size() < marked_count_ + actors.size()) marked_list_.resize(marked_count_ + actors.size());
    for (uint32_t actor : actors) {
      marked_list_[marked_count_] = actor;
      marked_count_ += !marked_.contains(actor);
      marked_.insert(actor);
    }
  }

  void unmark_from(size_t first) {
    for (size_t i = first; i < marked_count_; ++i) marked_.erase(marked_list_[i]);
    marked_count_ = first;
  }

  BitSet marked_;
  std::vector<uint32_t> marked_list_;  // the kept film's cast, then the others marked; scratch past marked_count_
  size_t marked_count_ = 0;
  uint32_t kept_film_ = kNoFilm;
};

// The cast entries a pass over one source's casts before its search (counting
// its co-stars, looking for a cover) may read. Such a pass can only save the
// search, and one lane's share of a search is about a pass over both sides of
// the searched graph's relations per 256 sources per level. The regulars of a
// series with thousands of principals, one after another, would otherwise
// read its cast once each, which is quadratic; beyond the budget they are
// left to the search, where the lanes of a batch share each pass over a cast.
// The counter's kept cast spares most of those reads for regulars that come
// in a row, but not across chunks, nor for the look for a cover: the budget
// still counts every entry.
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
