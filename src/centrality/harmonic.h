// Harmonic centrality: the sum of 1/distance over every actor reached.
#pragma once

#include <cstdint>

#include "centrality/measure.h"

struct HarmonicMeasure {
  static constexpr MeasureTraits kTraits{Order::kDescending, true};

  struct Accumulators {
    double sum = 0;  // 1/d over the entries expanded so far
    uint64_t expanded = 0;  // entries expanded, the source included
  };

  // At an entry u of distance d with `queued` entries behind it: u and the
  // queued ones are at distance d (or d+1, which only lowers their share), and
  // every actor not yet seen is at d+1 or more. So the final sum is at most
  // (N - P - Q - 1)/(d+1) + (Q + 1)/d + H. Counting u at 1/d, not 1/(d+1),
  // keeps the bound above the true score, so no top-k actor is ever pruned.
  static bool prunes(const Accumulators& acc, uint32_t d, uint64_t queued, uint64_t n, double last) {
    return !(bound(n - acc.expanded - queued - 1, queued + 1, d, acc.sum) > last);
  }

  // `farther` actors counted at 1/(d+1), `near` ones at 1/d, on top of sum.
  static double bound(uint64_t farther, uint64_t near, uint32_t d, double sum) {
    return static_cast<double>(farther) / static_cast<double>(d + 1) +
           (static_cast<double>(near) / static_cast<double>(d) + sum);
  }

  static void before_expand(Accumulators& acc, uint32_t d) {
    if (d != 0) acc.sum += 1.0 / d;
  }

  static void after_expand(Accumulators& acc, uint32_t) { ++acc.expanded; }

  static double score(const Accumulators& acc, uint64_t) { return acc.sum; }

  static double printed(double score) { return score; }
};
