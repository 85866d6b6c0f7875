// What the level sizes of a search (actors at distance 0, 1, 2, ...) tell about
// its closeness outcome. The bound numerator d*Q + S never decreases from one
// dequeued entry to the next, so a complete search is pruned exactly when the
// bound at its last entry, (S - d_max)/(N - 1), reaches the last score. Before
// the search is complete, with levels 0..d known and R >= 1 actors of the
// component still unseen, each of them is at distance d + 1 or more and the
// farthest is among them, so S - d_max >= S_d + (d + 1)(R - 1): once that
// lower bound reaches the last score, the search is certainly pruned.
#pragma once

#include <cstdint>

#include "centrality/closeness_measure.h"

class ClosenessTally {
 public:
  void add_level(uint32_t d, uint64_t size, uint64_t /*n*/) {
    reached_ += size;
    distance_sum_ += uint64_t{d} * size;
    if (size > 0) depth_ = d;
  }

  bool complete(uint64_t component) const { return reached_ == component; }

  // Certainly pruned against last, from what is known so far.
  bool pruned(uint64_t component, uint64_t n, double last) const {
    if (complete(component)) return reached_ > 1 && last <= ClosenessMeasure::bound(distance_sum_ - depth_, n);
    const uint64_t unseen = component - reached_;
    return last <= ClosenessMeasure::bound(distance_sum_ + (uint64_t{depth_} + 1) * (unseen - 1), n);
  }

  // Pruned against last for every actor whose films this actor has all: the
  // bound of such an actor is at least this one's, rounding included.
  bool pruned_if_covered(uint64_t component, uint64_t n, double last) const { return pruned(component, n, last); }

  ClosenessMeasure::Accumulators accumulators() const {
    return {static_cast<int32_t>(reached_), static_cast<int64_t>(distance_sum_)};
  }

 private:
  uint64_t reached_ = 0;
  uint64_t distance_sum_ = 0;
  uint32_t depth_ = 0;  // deepest level with an actor
};
