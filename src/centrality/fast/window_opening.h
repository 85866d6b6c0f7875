// How the fast engine opens a window (the member functions of FastRun that
// fast_run.h declares): the classes that known levels, levels derived from
// another class's, or a covering actor's proof decide before any search, and
// the group each other class is searched in. The proofs are the tallies'.
#pragma once

#include "centrality/fast/fast_run.h"

// Settles as many classes of a window as it can without a search, in two passes split by barriers.
// The first pass replays or derives levels into a tally, and the second tries derivation from the
// memo, then covers, on what is left. Both passes end in kept_if_decided, which stores tally and
// proof per twin class for decide() to read later, except that a cover's proof is only a mark in
// proven_out_. Every worker must call this for the same window, since each call arrives at the
// barrier three times.
template <class Measure>
void FastRun<Measure>::open_window(size_t w, int worker) {
  const std::span<const uint32_t> starts = windows_[w].to_search;
  meet_.arrive_and_wait();  // the window before is searched
  take_chunks(opening_[w].known, starts.size(),
              [&](size_t i) { left_open_[i] = !decided_before_search(starts[i], worker); });
  // The second pass reads tallies_ and proven_out_ of classes that may belong to this same window,
  // so every write of the first pass must be finished here.
  meet_.arrive_and_wait();
  take_chunks(opening_[w].covers, starts.size(), [&](size_t i) {
    if (!left_open_[i]) return;
    if (derived(starts[i])) {
      left_open_[i] = 0;
    } else if (proven_by_cover(starts[i])) {
      // Other workers may be loading this entry in proven_by_cover. Relaxed order is enough,
      // because a reader that sees kByCover returns without reading the tally.
      std::atomic_ref(proven_out_[twin_class_[starts[i]]]).store(kByCover, std::memory_order_relaxed);
      left_open_[i] = 0;
    }
  });
  meet_.arrive_and_wait();
}

template <class Measure>
bool FastRun<Measure>::decided_before_search(uint32_t start, int worker) {
  const uint32_t twins = twin_class_[start];
  const uint64_t n = g_.num_actors();
  const uint64_t component = component_[start];
  const LandmarkBounds::Profile* far = memo_.far_profile(twins);
  const std::optional<double> last = shared_.last_for_any();
  Tally tally;
  // Captures the tally by reference, so each call judges the levels added up to that moment.
  const auto decided = [&] { return kept_if_decided(start, tally, last); };
  const KnownLevels own = memo_.known_levels(start);
  const std::span<const uint32_t> known = own.levels;
  // The worker's own buffer, reused from class to class; within this function the name hides the
  // member function derived().
  std::vector<uint64_t>& derived = tree_levels_[worker];
  // Complete levels (found by an earlier ranking) leave nothing to derive.
  if (!own.complete &&
      derive_tree_levels(
          memo_.peeled_trees(), memo_.linking_graph(), start, [&](uint32_t actor) { return memo_.known_levels(actor); },
          derived) &&
      derived.size() > known.size()) {
    for (uint32_t d = 0; d < derived.size(); ++d) {
      tally.add_level(d, derived[d], n);
      memo_.record(twins, d, derived[d]);
    }
    return decided();
  }
  if (!known.empty()) {
    for (uint32_t d = 0; d < known.size(); ++d) tally.add_level(d, known[d], n);
    return decided();
  }
  tally.add_level(0, 1, n);
  if (decided()) return true;
  if constexpr (Tally::kProvesFromFirstLevel) {
    // Past this check both far and last are set, which the shortfall below relies on.
    if (far == nullptr || !last || cast_entries(g_, start) > pre_search_budget_) return false;
    const uint64_t co_stars = co_stars_[worker].count(g_, start);
    tally.add_level(1, co_stars, n);
    // Recorded even when no proof follows, so the count is not lost with the local tally.
    memo_.record(twins, 0, 1);
    memo_.record(twins, 1, co_stars);
    if (decided()) return true;
    search_group_[twins] = group_by_shortfall(tally.shortfall(component, far, n, *last));
  }
  return false;
}

template <class Measure>
bool FastRun<Measure>::derived(uint32_t start) {
  std::vector<uint64_t> levels;
  if (!derive_from_memo(memo_, start, levels)) return false;
  Tally tally;
  for (uint32_t d = 0; d < levels.size(); ++d) tally.add_level(d, levels[d], g_.num_actors());
  if (!kept_if_decided(start, tally, shared_.last_for_any())) return false;  // complete, so decided
  for (uint32_t d = 0; d < levels.size(); ++d) memo_.record(twin_class_[start], d, levels[d]);
  return true;
}

// Nothing is stored in tallies_ or proven_out_ unless the class is decided. A complete tally that
// is neither pruned nor better is kept as kOpen, and decide() tests it again against the last
// score of that time.
template <class Measure>
bool FastRun<Measure>::kept_if_decided(uint32_t start, const Tally& tally, std::optional<double> last) {
  const uint32_t twins = twin_class_[start];
  const uint64_t component = component_[start];
  const bool pruned = last && tally.pruned(component, memo_.far_profile(twins), g_.num_actors(), *last);
  const bool better = !pruned && proven_better(twins, component, tally);
  if (!pruned && !better && !tally.complete(component)) return false;
  tallies_[twins] = tally;
  proven_out_[twins] = pruned ? kBySearch : better ? kBetter : kOpen;
  return true;
}

// Fills better_bound_ as a side effect, and only when a bound is found; decide() reports that
// value for kBetter.
template <class Measure>
bool FastRun<Measure>::proven_better(uint32_t twins, uint64_t component, const Tally& tally) {
  const std::optional<double> better = shared_.proven_better_than();
  if (!better) return false;
  const auto bound = tally.proven_better(component, memo_.far_profile(twins), g_.num_actors(), *better);
  if (bound) better_bound_[twins] = *bound;
  return bound.has_value();
}

template <class Measure>
bool FastRun<Measure>::proven_by_cover(uint32_t actor) {
  const uint64_t n = g_.num_actors();
  const std::optional<double> last = shared_.last_for_any();
  if (!last) return false;
  const uint64_t component = component_[actor];  // the cover's too: they share a film
  return covered_by(g_, actor, twin_class_, pre_search_budget_, [&](uint32_t twins) {
    const Tally& cover = tallies_[twins];
    // Other workers mark their classes of this window proven by cover meanwhile.
    const uint8_t proven_out = std::atomic_ref(proven_out_[twins]).load(std::memory_order_relaxed);
    if (proven_out == kByCover) return true;
    // A kBetter cover with incomplete levels proves nothing here.
    return (proven_out == kBySearch || cover.complete(component)) &&
           cover.pruned_if_covered(component, memo_.far_profile(twins), n, *last);
  });
}
