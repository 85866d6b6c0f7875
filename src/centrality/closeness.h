// Closeness for graphs that are not connected: an actor reaching r others at a
// total distance S among N actors has closeness r^2 / ((N-1) S). The ranking
// keeps its reciprocal, the farness, so lower is better.
#pragma once

#include <cstdint>
#include <limits>

#include "centrality/measure.h"

struct ClosenessMeasure {
  static constexpr MeasureTraits kTraits{Order::kAscending, false};

  struct Accumulators {
    int32_t reached = 0;  // entries expanded, the source included
    int64_t distance_sum = 0;  // their distances
  };

  // At an entry of distance d with `queued` entries behind it, every actor not
  // yet expanded is at distance >= d, so (d*queued + S)/(N-1) bounds the farness
  // from below. Evaluated in exactly this order: the last bit decides borderline prunes.
  static bool prunes(const Accumulators& acc, uint32_t d, uint64_t queued, uint64_t n, double last) {
    return last <= bound(uint64_t{d} * queued + static_cast<uint64_t>(acc.distance_sum), n);
  }

  static double bound(uint64_t numerator, uint64_t n) {
    return static_cast<double>(numerator) * (1.0 / (static_cast<double>(n) - 1.0));
  }

  static void before_expand(Accumulators&, uint32_t) {}

  static void after_expand(Accumulators& acc, uint32_t d) {
    ++acc.reached;
    acc.distance_sum += d;
  }

  static double score(const Accumulators& acc, uint64_t n) {
    if (acc.reached == 1) return std::numeric_limits<double>::infinity();
    const double others = static_cast<double>(acc.reached) - 1.0;
    return (static_cast<double>(n - 1) * (1.0 / (others * others))) * static_cast<double>(acc.distance_sum);
  }

  static double printed(double score) { return 1.0 / score; }
};
