// Breadth-first search from one source over film co-appearance, checking the
// measure's pruning bound at every dequeued entry, on the compact graph.
// It dequeues, marks and counts exactly as the plain search over the store does
// (see literal_ranking.cpp); only the bookkeeping is cheaper:
// - The queue is one preallocated array, with room for one write past the
//   last actor; distances are level boundaries in it.
// - A film already expanded in this search is skipped: all its actors were
//   marked the first time, so it could add nobody.
// - Every marked actor is in the queue, so clearing the queue's actors (and the
//   expanded films) resets the marks in time proportional to the search.
#pragma once

#include <optional>
#include <vector>

#include "centrality/bit_set.h"
#include "centrality/shared_ranking.h"
#include "graph/collab_graph.h"

template <class Measure>
class ExactSearch {
 public:
  using Accumulators = typename Measure::Accumulators;

  explicit ExactSearch(const CollabGraph& g)
      : g_(g), queue_(g.num_actors() + 1), actor_seen_(g.num_actors()), film_done_(g.num_films()) {}

  // The accumulators of the completed search, or nothing when it was pruned.
  std::optional<Accumulators> run(uint32_t source, const SharedRanking& ranking) {
    clear_marks();
    scanned_ = 0;
    const uint64_t n = g_.num_actors();
    Accumulators acc;
    queue_[0] = source;
    tail_ = 1;
    actor_seen_.insert(source);
    uint32_t d = 0;
    for (size_t head = 0, level_end = 1; head < tail_;) {
      if (head == level_end) {
        ++d;
        level_end = tail_;
      }
      const uint32_t u = queue_[head++];
      if (d > 0) {
        const std::optional<double> last = ranking.last_if_full();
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
        const bool fresh = !actor_seen_.contains(v);
        actor_seen_.insert(v);
        queue_[tail_] = v;
        tail_ += fresh;
      }
    }
  }

  void clear_marks() {
    for (size_t i = 0; i < tail_; ++i) actor_seen_.erase(queue_[i]);
    for (uint32_t film : expanded_films_) film_done_.erase(film);
    expanded_films_.clear();
    tail_ = 0;
  }

  const CollabGraph& g_;
  std::vector<uint32_t> queue_;
  size_t tail_ = 0;
  uint64_t scanned_ = 0;
  BitSet actor_seen_;
  BitSet film_done_;
  std::vector<uint32_t> expanded_films_;
};
