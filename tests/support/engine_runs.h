// The rankings as the tests and fuzz targets run them: as the program does,
// with 12 workers, outcomes as console lines on standard output, and as many
// multi-source search states as the memory plan gives; by any measure with a
// console label, the program's or a test's own.
#pragma once

#include <cstdint>

#include "app/common/program_measures.h"
#include "app/run_sequence.h"
#include "centrality/fast/fast_rankings.h"
#include "centrality/fast/search/memory_plan.h"
#include "centrality/fast/search_memo.h"
#include "centrality/frame/run_frame.h"
#include "centrality/ranking.h"
#include "centrality/reference/map_engine.h"
#include "centrality/reference/one_by_one.h"
#include "console/console_lines.h"
#include "graph/collab_graph.h"

// One setup a measure for every ranking of the process; its progress
// counters hold those of the measure's latest ranking.
template <class Measure>
const RunSetup& console_setup() {
  static ConsoleRun console(kWorkers, MeasureTexts<Measure>::kProgressLabel);
  return console.setup;
}

// The fast engine, with the memo the rankings of one graph share or with one of its own.
template <RankingMeasure Measure>
Ranking fast_ranking(uint64_t k, const CollabGraph& g, SearchMemo& memo) {
  return fast_ranking<Measure>(k, g, memo, console_setup<Measure>(),
                               plan_search_states(memo.linking_graph(), 0, kWorkers).states);
}

template <RankingMeasure Measure>
Ranking fast_ranking(uint64_t k, const CollabGraph& g) {
  SearchMemo memo(g);
  return fast_ranking<Measure>(k, g, memo);
}

// The engines the fast one is held to.
template <RankingMeasure Measure>
Ranking one_by_one_ranking(uint64_t k, const CollabGraph& g) {
  return one_by_one_ranking<Measure>(k, g, console_setup<Measure>());
}

template <RankingMeasure Measure>
Ranking map_ranking(uint64_t k) {
  return map_ranking<Measure>(k, console_setup<Measure>());
}
