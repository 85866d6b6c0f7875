// Plain breadth-first search over film co-appearance on the compact graph: a
// queue of actors, each film's cast taken the first time one of its actors is
// dequeued. Nothing pruned and nothing clever: the passes that need whole
// distances (the layout walk, the landmark sweeps) and the tests' references
// share it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graph/collab_graph.h"

class PlainBfs {
 public:
  static constexpr uint32_t kUnreached = UINT32_MAX;

  explicit PlainBfs(const CollabGraph& g) : g_(g), distance_(g.num_actors(), kUnreached), film_taken_(g.num_films()) {}

  // Reaches, from the starts at distance 0, every actor not reached before,
  // appending them to order() as they are met; on_film(film) as each film is
  // first taken. Calls add to what earlier calls reached.
  template <class OnFilm>
  void reach_from(std::span<const uint32_t> starts, OnFilm on_film) {
    size_t head = order_.size();
    for (uint32_t start : starts) reach(start, 0);
    // Film lists of actors far apart: fetching a few ahead overlaps their misses.
    // 8: on L, 4 and 16 were within the noise of the layout and sweeps' time (4 pairs of runs, 15 cores).
    constexpr size_t kAhead = 8;
    for (; head < order_.size(); ++head) {
      if (head + kAhead < order_.size()) __builtin_prefetch(g_.films_of(order_[head + kAhead]).data());
      const uint32_t u = order_[head];
      for (uint32_t film : g_.films_of(u)) {
        if (film_taken_[film]) continue;
        film_taken_[film] = true;
        on_film(film);
        for (uint32_t v : g_.actors_of(film)) reach(v, distance_[u] + 1);
      }
    }
  }
  void reach_from(std::span<const uint32_t> starts) {
    reach_from(starts, [](uint32_t) {});
  }

  // Per actor, its distance from the nearest start, or kUnreached.
  const std::vector<uint32_t>& distance() const { return distance_; }
  // The actors reached, in the order they were met.
  const std::vector<uint32_t>& order() const { return order_; }
  // How many actors were reached at distance 0, 1, ... up to the farthest.
  std::vector<uint64_t> level_sizes() const {
    std::vector<uint64_t> sizes;
    for (uint32_t actor : order_) {
      if (sizes.size() <= distance_[actor]) sizes.resize(distance_[actor] + 1);
      ++sizes[distance_[actor]];
    }
    return sizes;
  }

 private:
  void reach(uint32_t actor, uint32_t d) {
    if (distance_[actor] != kUnreached) return;
    distance_[actor] = d;
    order_.push_back(actor);
  }

  const CollabGraph& g_;
  std::vector<uint32_t> distance_;
  std::vector<bool> film_taken_;
  std::vector<uint32_t> order_;
};
