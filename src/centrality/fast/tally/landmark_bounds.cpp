/*
 * Bounds the distances between actors of the largest component from two breadth-first sweeps, each
 * started at the cast of one film. An actor is reduced to a cell, its pair of capped distances to
 * those casts, and actors of one cell share a profile. The constructor counts the component's
 * actors in each profile by lower and by upper bound; the Profile methods then only read those
 * counts.
 */
#include "centrality/fast/tally/landmark_bounds.h"

#include <algorithm>
#include <utility>

#include "graph/plain_bfs.h"

namespace {

constexpr uint32_t kUnreached = PlainBfs::kUnreached;
constexpr uint32_t kCells = LandmarkBounds::kCap * LandmarkBounds::kCap;

struct Sweep {
  std::vector<uint32_t> distance;  // kUnreached outside the cast's component
  uint32_t farthest;  // an actor last reached
};

Sweep distances_to_cast(const CollabGraph& g, uint32_t film) {
  PlainBfs sweep(g);
  sweep.reach_from(g.actors_of(film));
  return {sweep.distance(), sweep.order().back()};
}

// Capping can only shrink the gap between two distances, so lower bounds still hold; an upper
// bound must treat the cap as unknown.
uint32_t capped(uint32_t distance) { return std::min(distance, LandmarkBounds::kCap - 1); }

uint32_t gap(uint32_t a, uint32_t b) { return a > b ? a - b : b - a; }

// d_A(s) + 1 + d_A(x) through the nearer landmark, or 0 when a capped
// distance leaves both unknown.
uint32_t upper_bound(uint32_t cell, uint32_t other) {
  constexpr uint32_t kCapped = LandmarkBounds::kCap - 1;
  uint32_t bound = 0;
  for (const auto& [mine, theirs] : {std::pair{cell / LandmarkBounds::kCap, other / LandmarkBounds::kCap},
                                     std::pair{cell % LandmarkBounds::kCap, other % LandmarkBounds::kCap}}) {
    if (mine == kCapped || theirs == kCapped) continue;
    // The 1 is the step between two members of the landmark's cast, so a path has at least length
    // 1 and 0 is free to mean unknown.
    const uint32_t through = mine + 1 + theirs;
    bound = bound == 0 ? through : std::min(bound, through);
  }
  return bound;
}

}  // namespace

template <class Add>
bool LandmarkBounds::Profile::for_largest(uint64_t unseen, Add add) const {
  // Any unseen actor might be an unbounded one, so no total can be given.
  if (unseen > 0 && unbounded_ > 0) return false;
  for (uint32_t bound = kHighest; bound > 0 && unseen > 0; --bound) {
    // Takes the largest bounds first: 4 unseen, with 2 actors at bound 5 and 10 at bound 4, give 2
    // * 5 + 2 * 4 = 18.
    const uint64_t actors = std::min(unseen, at_most_[bound]);
    if (actors > 0) add(bound, actors);
    unseen -= actors;
  }
  return true;
}

std::optional<uint64_t> LandmarkBounds::Profile::most_distance_sum(uint64_t unseen) const {
  uint64_t sum = 0;
  if (!for_largest(unseen, [&](uint32_t bound, uint64_t actors) { sum += uint64_t{bound} * actors; })) return {};
  return sum;
}

std::optional<double> LandmarkBounds::Profile::least_reciprocal_sum(uint64_t unseen) const {
  double sum = 0;
  const bool known = for_largest(unseen, [&](uint32_t bound, uint64_t actors) {
    sum += static_cast<double>(actors) / static_cast<double>(bound);
  });
  if (!known) return {};
  return sum;
}

LandmarkBounds::Profile::Far LandmarkBounds::Profile::at_least(uint32_t t) const {
  // Gaps of capped distances stay below kCap, so any larger t shares the entry there, which the
  // constructor never fills.
  t = std::min(t, kCap);
  return {count_from_[t], sum_from_[t], count_from_[t] > 0 ? farthest_ : 0};
}

LandmarkBounds::LandmarkBounds(const CollabGraph& g, const std::vector<uint32_t>& component,
                               const std::vector<uint32_t>& twin_class, size_t class_count)
    : class_profile_(class_count, kNone) {
  const auto largest = std::max_element(component.begin(), component.end());
  if (largest == component.end() || *largest < 2) return;  // no film links two actors
  const auto start = static_cast<uint32_t>(largest - component.begin());
  // Sweeping from an arbitrary actor finds a far end; the sweep from there finds another, which
  // sets the landmarks apart and widens the gaps.
  const uint32_t end_a = distances_to_cast(g, g.films_of(start)[0]).farthest;
  const Sweep a = distances_to_cast(g, g.films_of(end_a)[0]);
  const Sweep b = distances_to_cast(g, g.films_of(a.farthest)[0]);

  // How many actors of the component sit at each pair of capped distances.
  std::vector<uint64_t> actors_at(kCells, 0);
  const auto cell_of = [&](uint32_t actor) { return capped(a.distance[actor]) * kCap + capped(b.distance[actor]); };
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) {
    if (a.distance[actor] != kUnreached) ++actors_at[cell_of(actor)];
  }

  std::vector<uint16_t> cell_profile(kCells, kNone);
  for (uint32_t cell = 0; cell < kCells; ++cell) {
    if (actors_at[cell] == 0) continue;
    std::array<uint64_t, kCap> at_bound{};
    Profile profile;
    for (uint32_t other = 0; other < kCells; ++other) {
      if (actors_at[other] == 0) continue;
      // Both gaps are lower bounds, so the larger counts: cells (1, 3) and (3, 2), uncapped, give
      // 2, and an upper bound of min(5, 6) = 5.
      at_bound[std::max(gap(cell / kCap, other / kCap), gap(cell % kCap, other % kCap))] += actors_at[other];
      const uint32_t above = upper_bound(cell, other);
      (above == 0 ? profile.unbounded_ : profile.at_most_[above]) += actors_at[other];
    }
    // Runs downwards so that each entry adds to the one above it, and the first bound with actors
    // is the farthest.
    for (uint32_t t = kCap; t-- > 0;) {
      profile.count_from_[t] = profile.count_from_[t + 1] + at_bound[t];
      profile.sum_from_[t] = profile.sum_from_[t + 1] + uint64_t{t} * at_bound[t];
      if (profile.farthest_ == 0 && at_bound[t] > 0) profile.farthest_ = t;
    }
    cell_profile[cell] = static_cast<uint16_t>(profiles_.size());
    profiles_.push_back(profile);
  }
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) {
    // Twins have the same films and so the same cell: writing a class again changes nothing.
    // Classes outside the component keep kNone.
    if (a.distance[actor] != kUnreached) class_profile_[twin_class[actor]] = cell_profile[cell_of(actor)];
  }
}
