// The ranking engines the benchmark can run, by the names its options use.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/run_sequence.h"
#include "centrality/fast/search_memo.h"
#include "centrality/frame/run_frame.h"
#include "centrality/ranking.h"
#include "graph/collab_graph.h"
#include "measure.h"

using RankFunction = Ranking (*)(uint64_t k, const CollabGraph& g, SearchMemo& memo, const RunSetup& setup);

// Engines other than the program's leave the memo alone. One entry a measure,
// in the program's order.
struct Engine {
  std::string name;
  std::array<RankFunction, ProgramMeasures::kCount> rank;
};

// The program's fast engine, and the one-by-one and map engines it is held to.
extern const Engine kFastEngine, kOneByOneEngine, kMapEngine;

// What every ranking of the measure runs with, as in the program: its
// workers, the console lines, and the counters of its latest ranking.
const RunSetup& bench_setup(Measure m);

// One of the three by name, or nullptr.
const Engine* find_engine(std::string_view name);

// The program's top-kRankingLength run of one measure. One memo serves every
// ranking of the graph, as in the program.
Ranking rank_with(const Engine& engine, Measure m, const CollabGraph& g, SearchMemo& memo);
