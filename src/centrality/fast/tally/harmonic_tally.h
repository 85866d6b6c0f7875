// The fast engine's harmonic tally: what level sizes tell of a harmonic outcome.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "centrality/fast/tally/landmark_bounds.h"
#include "centrality/fast/tally/repeated_sum.h"
#include "centrality/fast/tally/tally_of.h"
#include "centrality/harmonic.h"

// What the level sizes of a search tell about its harmonic outcome. At the
// i-th entry of level d the bound is (N - P0 - L_d - D)/(d + 1) +
// ((L_d - i + D)/d + H_i), with P0 the count before the level, H_i the sum so
// far and D the next-level actors found so far: as real numbers it never
// decreases inside a level (1/d > 1/(d+1)). So a search is pruned when the
// bound at the first entry of some level d >= 1 is not above the last score
// (the one-by-one search computes that very double there), and those bounds
// need only L_0..L_d; as they grow with L_d, an upper bound on L_d serves as
// well. In doubles a later entry's bound can be a few ulps lower than the
// first's, so a search is certain to run to its end only when every level's
// first bound clears the last score by more than that rounding; in the thin
// band below, its outcome is borderline and only an entry-by-entry search
// decides it. The sum adds 1/d once per actor in level order, as the
// one-by-one search does, so the scores are the same to the bit.
class HarmonicTally {
 public:
  // Its prunes mostly need the sizes of deeper levels, which only a search
  // finds: level 1 alone adds few.
  static constexpr bool kProvesFromFirstLevel = false;

  void add_level(uint32_t d, uint64_t size, uint64_t n) {
    if (d > 0 && size > 0) {
      const double first_bound = HarmonicMeasure::bound(n - expanded_ - size, size, d, sum_);
      lowest_bound_ = std::min(lowest_bound_, first_bound);
      lowest_in_level_ = std::min(lowest_in_level_, below_margin(first_bound, n));
      sum_ = add_repeatedly(sum_, 1.0 / d, size);
    }
    expanded_ += size;
    next_level_ = d + 1;
  }

  bool complete(uint64_t component) const { return expanded_ == component; }

  // Certainly pruned against last, from the levels known so far, or from the
  // landmarks' bounds on the levels after (far: this source's, or null).
  bool pruned(uint64_t component, const LandmarkBounds::Profile* far, uint64_t n, double last) const {
    return !(lowest_bound_ > last) || with_margin(landmark_bound(component, far, n), n) <= last;
  }

  // Not pruned by the first entries of its levels, but perhaps by a later
  // entry's bound rounded down to last: the one-by-one search must decide.
  bool borderline(double last) const { return !(lowest_in_level_ > last); }

  // Pruned against last for every actor whose films this actor has all. Their
  // bounds are at most this one's as real numbers, but are rounded after up
  // to n additions each, so the proof keeps a margin that covers the rounding
  // of both (relative error below n * 2^-52 each).
  bool pruned_if_covered(uint64_t component, const LandmarkBounds::Profile* far, uint64_t n, double last) const {
    return with_margin(std::min(lowest_bound_, landmark_bound(component, far, n)), n) <= last;
  }

  HarmonicMeasure::Accumulators accumulators() const { return {sum_, expanded_}; }

  // Accumulators whose score is no better than the search's own and strictly
  // better than `better`, when the landmarks' upper bounds (near: this
  // source's) prove it: H plus the unseen actors' least reciprocals, less the
  // margin of its rounding and of the search's sum.
  std::optional<HarmonicMeasure::Accumulators> proven_better(uint64_t component, const LandmarkBounds::Profile* near,
                                                             uint64_t n, double better) const {
    if (near == nullptr || complete(component)) return {};
    const std::optional<double> unseen_sum = near->least_reciprocal_sum(component - expanded_);
    if (!unseen_sum) return {};
    const double least = below_margin(sum_ + *unseen_sum, n);
    if (!(least > better)) return {};
    return HarmonicMeasure::Accumulators{least, component};
  }

 private:
  double sum_ = 0;
  uint64_t expanded_ = 0;
  double lowest_bound_ = std::numeric_limits<double>::infinity();
  // The least bound any entry of the levels so far can round to.
  double lowest_in_level_ = std::numeric_limits<double>::infinity();
  uint32_t next_level_ = 0;

  // The least bound the landmarks allow at the first entry of a deeper level
  // d that exists: the next one while some actor is unseen, a later one while
  // they prove some actor at d or more. The bound at d is (N - P)/(d + 1) + H
  // plus, for each level j from the next to d, L_j (1/j - 1/(d + 1)): weights
  // that fall with j. The levels from the next to j hold at most the unseen
  // actors less those proven farther than j, so filling the nearest levels
  // first, up to those caps, gives a bound at least the true one, as real
  // numbers; its sums are rounded otherwise than a search's, hence the
  // margin. Infinity when unknown.
  double landmark_bound(uint64_t component, const LandmarkBounds::Profile* far, uint64_t n) const {
    double lowest = std::numeric_limits<double>::infinity();
    if (far == nullptr || next_level_ == 0 || complete(component)) return lowest;
    const uint64_t unseen = component - expanded_;
    uint64_t placed = 0;
    double sum = sum_;
    for (uint32_t d = next_level_; d == next_level_ || far->at_least(d).count > 0; ++d) {
      const uint64_t size = unseen - far->at_least(d + 1).count - placed;
      lowest = std::min(lowest, HarmonicMeasure::bound(n - expanded_ - placed - size, size, d, sum));
      sum += static_cast<double>(size) / d;
      placed += size;
    }
    return lowest;
  }

  // The bounds are sums of positive terms rounded a few times, over a sum of
  // up to n rounded additions, so two of them equal as real numbers differ by
  // a relative error below (n + 16) * 2^-52: the margins take four times that.
  // Within a level, entry i's bound is at least the first's as real numbers,
  // less i rounded additions of 1/d to H: the same order of error.
  static double rounding(uint64_t n) { return (static_cast<double>(n) + 16.0) * 0x1p-52; }
  static double with_margin(double bound, uint64_t n) { return bound * (1.0 + 4.0 * rounding(n)); }
  static double below_margin(double bound, uint64_t n) { return bound * (1.0 - 4.0 * rounding(n)); }
};

template <>
struct TallyOf<HarmonicMeasure> {
  using type = HarmonicTally;
};
