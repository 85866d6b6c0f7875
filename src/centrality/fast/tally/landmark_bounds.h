// Lower bounds on how far a source is from the actors of the largest
// component, before searching it, by the triangle inequality over landmarks.
// The distance to a fixed set of actors differs by at most one between two
// co-stars, so along any path it changes by at most one a step: every actor x
// is at least |d_A(x) - d_A(s)| from a source s, for any set A. The bound is
// the largest of that over two landmark sets, found by a double sweep: the
// cast of a film of the actor farthest from a first cast, then the cast of a
// film of the actor farthest from that one. Collaboration graphs stretch along
// their eras, and these two sit at the two ends, so the bound is close for the
// actors of other eras, which are most of what a search of the first levels
// leaves unseen. Whole casts are landmarks so that twins, who share every film,
// are equally far from them: one profile serves a class of twins.
//
// The same landmarks bound distances from above: a source reaches some actor
// of a landmark cast in d_A(s) steps, x does in d_A(x), and two actors of a
// cast are co-stars, so d(s, x) <= d_A(s) + 1 + d_A(x). However many actors a
// search has not seen yet, their distances add up to at most the largest as
// many of those upper bounds: a proof that a source scores better than a
// given score without searching it to the end.
//
// Kept with the tallies, whose proofs read these bounds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "graph/collab_graph.h"

class LandmarkBounds {
 public:
  // Distances to a landmark are capped at kCap - 1: a capped distance still
  // changes by at most one a step, and the tables keep a fixed size.
  static constexpr uint32_t kCap = 64;

  // Every source with the same pair of distances to the landmarks has the same
  // bounds: for each t, the actors proven at distance t or more from it.
  class Profile {
   public:
    struct Far {
      uint64_t count = 0;
      uint64_t distance_sum = 0;  // their proven distances, summed
      uint32_t farthest = 0;  // the largest proven distance, 0 when none
    };
    Far at_least(uint32_t t) const;

    // The most the distances of any `unseen` actors of the component add up
    // to, and the least their reciprocals do (in doubles, as their sum is
    // rounded); nothing when some actor's upper bound is unknown (beyond the
    // landmarks' cap).
    std::optional<uint64_t> most_distance_sum(uint64_t unseen) const;
    std::optional<double> least_reciprocal_sum(uint64_t unseen) const;

   private:
    friend class LandmarkBounds;
    static constexpr uint32_t kHighest = 2 * kCap;  // the largest upper bound kept
    std::array<uint64_t, kCap + 1> count_from_{};
    std::array<uint64_t, kCap + 1> sum_from_{};
    uint32_t farthest_ = 0;
    std::array<uint64_t, kHighest + 1> at_most_{};  // actors by their upper bound
    uint64_t unbounded_ = 0;  // actors without one

    // Calls add(bound, actors) for the `unseen` largest bounds, from the top.
    template <class Add>
    bool for_largest(uint64_t unseen, Add add) const;
  };

  // component[a] is the component size of actor a; twin_class[a] its class.
  LandmarkBounds(const CollabGraph& g, const std::vector<uint32_t>& component, const std::vector<uint32_t>& twin_class,
                 size_t class_count);

  // The bounds of the class's actors, or nullptr outside the largest component.
  const Profile* profile_of_class(uint32_t twins) const {
    const uint16_t index = class_profile_[twins];
    return index == kNone ? nullptr : &profiles_[index];
  }

 private:
  static constexpr uint16_t kNone = UINT16_MAX;
  std::vector<Profile> profiles_;
  std::vector<uint16_t> class_profile_;
};
