// Breadth-first search from one source over film co-appearance, checking the
// measure's pruning bound at every dequeued entry, on the compact graph.
// It dequeues, marks and counts exactly as the plain search over the maps does
// (see map_engine.cpp); only the bookkeeping is cheaper:
// - The queue is one preallocated array, with room for one write past the
//   last actor; distances are level boundaries in it.
// - A film already expanded in this search is skipped: all its actors were
//   marked the first time, so it could add nobody.
// - Every marked actor is in the queue, so clearing the queue's actors (and the
//   expanded films) resets the marks in time proportional to the search.
// - Actor marks are bytes, not bits: a mark is one store, with no read of its
//   neighbours' marks (1 MB per worker for a million actors).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "centrality/bit_set.h"
#include "centrality/ranking.h"
#include "graph/collab_graph.h"

template <class Measure>
class OneByOneSearch {
 public:
  using Accumulators = typename Measure::Accumulators;

  explicit OneByOneSearch(const CollabGraph& g)
      : g_(g), queue_(g.num_actors() + 1), actor_seen_(g.num_actors()), film_done_(g.num_films()) {}

  // Its bytes, at most: a queue slot and a mark per actor, a mark and a list slot per film.
  static uint64_t footprint(const CollabGraph& g) {
    return (uint64_t{g.num_actors()} + 1) * sizeof(uint32_t) + g.num_actors() + g.num_films() / 8 +
           uint64_t{g.num_films()} * sizeof(uint32_t);
  }

  // The accumulators of the completed search, or nothing when it was pruned.
  std::optional<Accumulators> run(uint32_t source, const SharedRanking& ranking) {
    clear_marks();
    scanned_ = 0;
    const uint64_t n = g_.num_actors();
    const int32_t id = g_.actor_id(source);
    Accumulators acc;
    queue_[0] = source;
    tail_ = 1;
    actor_seen_[source] = 1;
    uint32_t d = 0;
    for (size_t head = 0, level_end = 1; head < tail_;) {
      if (head == level_end) {
        ++d;
        level_end = tail_;
      }
      // The film list of an entry a few places ahead is fetched while this
      // one is expanded: the next entries' lists are scattered in memory.
      if (head + 4 < tail_) __builtin_prefetch(g_.films_of(queue_[head + 4]).data());
      const uint32_t u = queue_[head++];
      if (d > 0) {
        const std::optional<double> last = ranking.last_for(id);
        if (last && Measure::prunes(acc, d, tail_ - head, n, *last)) return std::nullopt;
      }
      Measure::before_expand(acc, d);
      expand(u);
      Measure::after_expand(acc, d);
    }
    return acc;
  }

  // Adjacency entries the last run read.
  uint64_t scanned() const { return scanned_; }

 private:
  void expand(uint32_t u) {
    const auto films = g_.films_of(u);
    scanned_ += films.size();
    for (uint32_t film : films) {
      if (film_done_.contains(film)) continue;
      film_done_.insert(film);
      expanded_films_.push_back(film);
      const auto cast = g_.actors_of(film);
      scanned_ += cast.size();
      // Branch-free: whether a cast member is new is a coin toss at the dense
      // levels. Every member is written past the tail; only new ones stay.
      for (uint32_t v : cast) {
        const bool fresh = !actor_seen_[v];
        actor_seen_[v] = 1;
        queue_[tail_] = v;
        tail_ += fresh;
      }
    }
  }

  void clear_marks() {
    for (size_t i = 0; i < tail_; ++i) actor_seen_[queue_[i]] = 0;
    for (uint32_t film : expanded_films_) film_done_.erase(film);
    expanded_films_.clear();
    tail_ = 0;
  }

  const CollabGraph& g_;
  std::vector<uint32_t> queue_;
  size_t tail_ = 0;
  uint64_t scanned_ = 0;
  std::vector<uint8_t> actor_seen_;
  BitSet film_done_;
  std::vector<uint32_t> expanded_films_;
};
