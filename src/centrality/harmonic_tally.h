// What the level sizes of a search tell about its harmonic outcome. Inside
// level d the bound is (N - P0 - L_d - D)/(d + 1) + (L_d + D)/d + H0, with P0,
// H0 the count and sum before the level and D the next-level actors found so
// far: it never decreases inside a level (1/d > 1/(d+1)). So a search is
// pruned exactly when the bound at the first entry of some level d >= 1 is
// not above the last score, and those bounds need only L_0..L_d; as they grow
// with L_d, an upper bound on L_d serves as well. The sum adds
// 1/d once per actor in level order, as the one-by-one search does, so the
// scores are the same to the bit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "centrality/harmonic_measure.h"
#include "centrality/landmark_bounds.h"
#include "centrality/repeated_sum.h"

class HarmonicTally {
 public:
  // Its bounds count every unseen actor at the next distance, so they prove
  // prunes only from deeper levels, whose sizes a search must find.
  static constexpr bool kProvesFromFirstLevel = false;

  void add_level(uint32_t d, uint64_t size, uint64_t n) {
    if (d > 0 && size > 0) {
      lowest_bound_ = std::min(lowest_bound_, HarmonicMeasure::bound(n - expanded_ - size, size, d, sum_));
      sum_ = add_repeatedly(sum_, 1.0 / d, size);
    }
    expanded_ += size;
    next_level_ = d + 1;
  }

  bool complete(uint64_t component) const { return expanded_ == component; }

  // Certainly pruned against last, from the levels known so far, or from the
  // landmarks' bound on the next level (far: this source's, or null).
  bool pruned(uint64_t component, const LandmarkBounds::Profile* far, uint64_t n, double last) const {
    return !(lowest_bound_ > last) || with_margin(next_level_bound(component, far, n), n) <= last;
  }

  // Pruned against last for every actor whose films this actor has all. Their
  // bounds are at most this one's as real numbers, but are rounded after up
  // to n additions each, so the proof keeps a margin that covers the rounding
  // of both (relative error below n * 2^-52 each).
  bool pruned_if_covered(uint64_t component, const LandmarkBounds::Profile* far, uint64_t n, double last) const {
    return with_margin(std::min(lowest_bound_, next_level_bound(component, far, n)), n) <= last;
  }

  HarmonicMeasure::Accumulators accumulators() const { return {sum_, expanded_}; }

 private:
  double sum_ = 0;
  uint64_t expanded_ = 0;
  double lowest_bound_ = std::numeric_limits<double>::infinity();
  uint32_t next_level_ = 0;

  // The bound at the first entry of the next level, which exists while some
  // actor is unseen. It grows with the level's size, and every unseen actor
  // but those the landmarks prove farther may be in it: so the bound with that
  // many is at least the true one, as real numbers. Infinity when unknown.
  double next_level_bound(uint64_t component, const LandmarkBounds::Profile* far, uint64_t n) const {
    if (far == nullptr || next_level_ == 0 || complete(component)) return std::numeric_limits<double>::infinity();
    const uint64_t at_most = component - expanded_ - far->at_least(next_level_ + 1).count;
    return HarmonicMeasure::bound(n - expanded_ - at_most, at_most, next_level_, sum_);
  }

  static double with_margin(double bound, uint64_t n) {
    const double rounding = (static_cast<double>(n) + 16.0) * 0x1p-52;
    return bound * (1.0 + 4.0 * rounding);
  }
};
