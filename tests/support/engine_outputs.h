// What the rankings of a list of measures print and write, and the checks
// that hold the fast engine to the one-by-one engine byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/common/program_measures.h"
#include "engine_runs.h"
#include "graph/collab_graph.h"
#include "test_support.h"

struct Outputs {
  std::string console;  // of all the rankings, in the list's order
  std::vector<std::string> files;  // the result file of each
};

// Each measure of the list ranked by rank.template operator()<Measure>(), in
// the list's order, as the program runs them.
template <class... Measures, class Rank>
Outputs outputs_of(MeasureList<Measures...> list, Rank rank) {
  Outputs outputs;
  for_each_measure(list, [&]<class Measure, size_t>() {
    const RankedOutput ranked =
        rank_into_scratch([&] { return rank.template operator()<Measure>(); }, Measure::printed);
    outputs.console += ranked.console;
    outputs.files.push_back(ranked.file);
  });
  return outputs;
}

size_t count_of(const std::string& text, const std::string& part);

void expect_same_outputs(const Outputs& fast, const Outputs& reference, uint64_t k);

template <class List = ProgramMeasures>
Outputs one_by_one_outputs(const CollabGraph& g, uint64_t k, List list = {}) {
  return outputs_of(list, [&]<class Measure>() { return one_by_one_ranking<Measure>(k, g); });
}

// The rankings by the fast engine, as the program runs them (each deciding
// from the levels the ones before found) and each on its own, and by the
// one-by-one engine: the same console and files. Returns the one-by-one
// engine's outputs.
template <class List = ProgramMeasures>
Outputs expect_fast_engine_matches_one_by_one(const CollabGraph& g, uint64_t k, List list = {}) {
  SearchMemo memo(g);
  const Outputs shared = outputs_of(list, [&]<class Measure>() { return fast_ranking<Measure>(k, g, memo); });
  const Outputs alone = outputs_of(list, [&]<class Measure>() { return fast_ranking<Measure>(k, g); });
  const Outputs one_by_one = one_by_one_outputs(g, k, list);
  expect_same_outputs(shared, one_by_one, k);
  expect_same_outputs(alone, one_by_one, k);
  return one_by_one;
}

void expect_heavy_pruning(const Outputs& outputs, size_t more_than);
