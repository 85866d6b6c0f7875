// What the level sizes of a search tell about its harmonic outcome. Inside
// level d the bound is (N - P0 - L_d - D)/(d + 1) + (L_d + D)/d + H0, with P0,
// H0 the count and sum before the level and D the next-level actors found so
// far: it never decreases inside a level (1/d > 1/(d+1)). So a search is
// pruned exactly when the bound at the first entry of some level d >= 1 is
// not above the last score, and those bounds need only L_0..L_d. The sum adds
// 1/d once per actor in level order, as the one-by-one search does, so the
// scores are the same to the bit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "centrality/harmonic_measure.h"
#include "centrality/repeated_sum.h"

class HarmonicTally {
 public:
  void add_level(uint32_t d, uint64_t size, uint64_t n) {
    if (d > 0 && size > 0) {
      lowest_bound_ = std::min(lowest_bound_, HarmonicMeasure::bound(n - expanded_ - size, size, d, sum_));
      sum_ = add_repeatedly(sum_, 1.0 / d, size);
    }
    expanded_ += size;
  }

  bool complete(uint64_t component) const { return expanded_ == component; }

  // Certainly pruned against last, from the levels known so far.
  bool pruned(uint64_t /*component*/, uint64_t /*n*/, double last) const { return !(lowest_bound_ > last); }

  // Pruned against last for every actor whose films this actor has all. Their
  // bounds are at most this one's as real numbers, but are rounded after up
  // to n additions each, so the proof keeps a margin that covers the rounding
  // of both (relative error below n * 2^-52 each).
  bool pruned_if_covered(uint64_t /*component*/, uint64_t n, double last) const {
    const double rounding = (static_cast<double>(n) + 16.0) * 0x1p-52;
    return lowest_bound_ * (1.0 + 4.0 * rounding) <= last;
  }

  HarmonicMeasure::Accumulators accumulators() const { return {sum_, expanded_}; }

 private:
  double sum_ = 0;
  uint64_t expanded_ = 0;
  double lowest_bound_ = std::numeric_limits<double>::infinity();
};
