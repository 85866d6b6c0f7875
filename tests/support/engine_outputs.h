// What a pair of rankings prints and writes, and the checks that hold the fast
// engine to the one-by-one engine byte for byte.
#pragma once

#include <cstdint>
#include <string>

#include "centrality/closeness.h"
#include "centrality/harmonic.h"
#include "graph/collab_graph.h"
#include "test_support.h"

struct Outputs {
  std::string console, closeness_file, harmonic_file;
};

// Both rankings of one engine, closeness first, as the program runs them.
template <class Rank, class RankHarmonic>
Outputs run_both(Rank rank_closeness, RankHarmonic rank_harmonic) {
  const RankedOutput c = rank_into_scratch(rank_closeness, ClosenessMeasure::printed);
  const RankedOutput h = rank_into_scratch(rank_harmonic, HarmonicMeasure::printed);
  return {c.console + h.console, c.file, h.file};
}

size_t count_of(const std::string& text, const std::string& part);

void expect_same_outputs(const Outputs& fast, const Outputs& reference, uint64_t k);

Outputs one_by_one_outputs(const CollabGraph& g, uint64_t k);

// Both rankings by the fast engine, as the program runs them (harmonic
// deciding from the levels closeness found) and each on its own, and by the
// one-by-one engine: the same console and files. Returns the one-by-one
// engine's outputs.
Outputs expect_fast_engine_matches_one_by_one(const CollabGraph& g, uint64_t k);

void expect_heavy_pruning(const Outputs& outputs, size_t more_than);
