// The ranking engines the benchmark can run, by the names its options use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "centrality/ranking.h"
#include "centrality/search_memo.h"
#include "graph/collab_graph.h"
#include "measure.h"

inline constexpr uint64_t kRankingLength = 100;  // what the program ranks

// Engines other than the program's leave the memo alone.
struct Engine {
  std::string name;
  Ranking (*closeness)(uint64_t k, const CollabGraph& g, SearchMemo& memo);
  Ranking (*harmonic)(uint64_t k, const CollabGraph& g, SearchMemo& memo);
};

// The program's engine, its exact-order twin and the plain reference on the store.
const Engine& default_engine();
const Engine& exact_order_engine();
const Engine& literal_engine();

// One of the three by name, or nullptr.
const Engine* find_engine(std::string_view name);

// The program's top-kRankingLength run of one measure; writes outputFn + its
// suffix. One memo serves every ranking of the graph, as in the program.
Ranking rank_with(const Engine& engine, Measure m, const CollabGraph& g, SearchMemo& memo);
