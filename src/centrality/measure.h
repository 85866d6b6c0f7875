// What a ranking run needs of a measure (closeness.h and harmonic.h hold the
// two): the order of its ranking, the value it shows for a score, and the
// arithmetic of one search, applied per dequeued entry in the order the
// one-by-one searches apply it. Its texts belong to the app, which writes
// them or gives them to the console (app/common/program_measures.h).
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>

#include "centrality/ranking.h"

struct MeasureTraits {
  Order order;  // of the ranking
  bool prints_under_lock;  // a progress line is written before the run mutex is released
};

template <class M>
concept RankingMeasure = requires(typename M::Accumulators acc, uint32_t d, uint64_t queued, uint64_t n, double x) {
  { M::kTraits } -> std::convertible_to<MeasureTraits>;
  { M::prunes(acc, d, queued, n, x) } -> std::same_as<bool>;  // against the last score x, at an entry of distance d
  M::before_expand(acc, d);
  M::after_expand(acc, d);
  { M::score(acc, n) } -> std::same_as<double>;
  { M::printed(x) } -> std::same_as<double>;  // the value the console and the file show for score x
};

// What the fast engine needs of a measure's tally (fast/tally/, one beside
// each measure's formula): the outcome a search's level sizes tell, and the
// proofs of pruning they give before the search is complete. Bounds are the
// distances the landmarks prove for a source (LandmarkBounds::Profile), or
// null. A tally whose first level proves prunes also says how far a search
// is from its prune, which orders the searches.
template <class T, class M, class Bounds>
concept MeasureTally = RankingMeasure<M> && std::semiregular<T> &&
    requires(T tally, const T& known, uint32_t d, uint64_t size, uint64_t component, uint64_t n, double x,
             const Bounds* bounds) {
  { T::kProvesFromFirstLevel } -> std::convertible_to<bool>;
  tally.add_level(d, size, n);  // the actors at distance d, levels in order from 0
  { known.complete(component) } -> std::same_as<bool>;
  { known.pruned(component, bounds, n, x) } -> std::same_as<bool>;  // certainly, against the last score x
  { known.borderline(x) } -> std::same_as<bool>;  // only an entry-by-entry search decides
  { known.pruned_if_covered(component, bounds, n, x) } -> std::same_as<bool>;  // for an actor it covers
  { known.accumulators() } -> std::same_as<typename M::Accumulators>;  // those of the complete search
  { known.proven_better(component, bounds, n, x) } -> std::same_as<std::optional<typename M::Accumulators>>;
} &&(!T::kProvesFromFirstLevel ||
     requires(const T& known, uint64_t component, uint64_t n, double x, const Bounds* bounds) {
       { known.shortfall(component, bounds, n, x) } -> std::same_as<double>;
     });
