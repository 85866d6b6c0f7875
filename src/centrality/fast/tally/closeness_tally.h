// The fast engine's closeness tally: what level sizes tell of a closeness outcome.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "centrality/closeness.h"
#include "centrality/fast/tally/landmark_bounds.h"
#include "centrality/fast/tally/tally_of.h"

// What the level sizes of a search (actors at distance 0, 1, 2, ...) tell about
// its closeness outcome. The bound numerator d*Q + S never decreases from one
// dequeued entry to the next, so a complete search is pruned exactly when the
// bound at its last entry, (S - d_max)/(N - 1), reaches the last score. Before
// the search is complete, with levels 0..d known and R >= 1 actors of the
// component still unseen, each of them is at distance d + 1 or more, and at
// least as far as the landmarks prove, and the farthest is among them. So
// S - d_max >= S_d + (the unseen actors' proven distances) - (the largest of
// them); with no landmarks that is S_d + (d + 1)(R - 1). Once that lower bound
// reaches the last score, the search is certainly pruned. The actors the
// landmarks prove at d + 1 or more are all unseen, since the seen ones are at
// most d away.
class ClosenessTally {
 public:
  // With the landmarks, the first level alone proves many prunes.
  static constexpr bool kProvesFromFirstLevel = true;

  void add_level(uint32_t d, uint64_t size, uint64_t /*n*/) {
    reached_ += size;
    distance_sum_ += uint64_t{d} * size;
    if (size > 0) depth_ = d;
  }

  bool complete(uint64_t component) const { return reached_ == component; }

  // Certainly pruned against last, from what is known so far; far holds the
  // landmarks' bounds for this source, or is null.
  bool pruned(uint64_t component, const LandmarkBounds::Profile* far, uint64_t n, double last) const {
    if (complete(component)) return reached_ > 1 && last <= ClosenessMeasure::bound(distance_sum_ - depth_, n);
    return last <= ClosenessMeasure::bound(least_numerator(component, far), n);
  }

  // How far below last the bound of an incomplete search still is, as a part
  // of last: only a hint of how deep the search will go.
  double shortfall(uint64_t component, const LandmarkBounds::Profile* far, uint64_t n, double last) const {
    return 1.0 - ClosenessMeasure::bound(least_numerator(component, far), n) / last;
  }

  // Never: the numerator is an exact integer that never decreases from one
  // entry to the next, and the bound is it times a fixed 1/(N - 1), which
  // rounding keeps monotone, so no entry's bound falls below the last one's.
  bool borderline(double /*last*/) const { return false; }

  // Pruned against last for every actor whose films this actor has all: the
  // bound of such an actor is at least this one's, rounding included.
  bool pruned_if_covered(uint64_t component, const LandmarkBounds::Profile* far, uint64_t n, double last) const {
    return pruned(component, far, n, last);
  }

  ClosenessMeasure::Accumulators accumulators() const {
    return {static_cast<int32_t>(reached_), static_cast<int64_t>(distance_sum_)};
  }

  // Accumulators whose score is no better than the search's own and strictly
  // better than `better`, when the landmarks' upper bounds (near: this
  // source's) prove it: the whole component reached, at most S_d plus the
  // largest bounds of the unseen actors. The score rises with S in doubles
  // too (S times a fixed factor), so it holds to the bit.
  std::optional<ClosenessMeasure::Accumulators> proven_better(uint64_t component, const LandmarkBounds::Profile* near,
                                                              uint64_t n, double better) const {
    if (near == nullptr || complete(component)) return {};
    const std::optional<uint64_t> unseen_sum = near->most_distance_sum(component - reached_);
    if (!unseen_sum) return {};
    const ClosenessMeasure::Accumulators most{static_cast<int32_t>(component),
                                              static_cast<int64_t>(distance_sum_ + *unseen_sum)};
    if (!(ClosenessMeasure::score(most, n) < better)) return {};
    return most;
  }

 private:
  uint64_t reached_ = 0;
  uint64_t distance_sum_ = 0;
  uint32_t depth_ = 0;  // deepest level with an actor

  // The least S - d_max can be while R >= 1 actors are unseen.
  uint64_t least_numerator(uint64_t component, const LandmarkBounds::Profile* far) const {
    const uint64_t unseen = component - reached_;
    const uint32_t next = depth_ + 1;
    const LandmarkBounds::Profile::Far proven = far ? far->at_least(next) : LandmarkBounds::Profile::Far{};
    return distance_sum_ + proven.distance_sum + next * (unseen - proven.count) - std::max(next, proven.farthest);
  }
};

template <>
struct TallyOf<ClosenessMeasure> {
  using type = ClosenessTally;
};
