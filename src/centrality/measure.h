// What a ranking run needs of a measure (closeness.h and harmonic.h hold the
// two): how its results read, and the arithmetic of one search, applied per
// dequeued entry in the order the one-by-one searches apply it.
#pragma once

#include <concepts>
#include <cstdint>

#include "centrality/ranking.h"

struct MeasureTraits {
  const char* file_suffix;  // after the output prefix
  const char* progress_label;  // between "ID NAME" and the printed value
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
