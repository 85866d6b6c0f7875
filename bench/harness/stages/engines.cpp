#include "engines.h"

#include "centrality/fast/fast_rankings.h"
#include "centrality/fast/search/memory_plan.h"
#include "centrality/reference/map_engine.h"
#include "centrality/reference/one_by_one.h"
#include "console/console_lines.h"
#include "machine.h"

namespace {

size_t search_states(const SearchMemo& memo, const RunSetup& setup) {
  return plan_search_states(memo.linking_graph(), 0, setup.workers).states;
}

}  // namespace

const Engine kFastEngine{"fast",
                         [](uint64_t k, const CollabGraph& g, SearchMemo& memo, const RunSetup& setup) {
                           return closeness(k, g, memo, setup, search_states(memo, setup));
                         },
                         [](uint64_t k, const CollabGraph& g, SearchMemo& memo, const RunSetup& setup) {
                           return harmonic(k, g, memo, setup, search_states(memo, setup));
                         }};

const Engine kOneByOneEngine{"one_by_one",
                             [](uint64_t k, const CollabGraph& g, SearchMemo&, const RunSetup& setup) {
                               return one_by_one::closeness(k, g, setup);
                             },
                             [](uint64_t k, const CollabGraph& g, SearchMemo&, const RunSetup& setup) {
                               return one_by_one::harmonic(k, g, setup);
                             }};

// It reads the store, not the compact graph.
const Engine kMapEngine{
    "map",
    [](uint64_t k, const CollabGraph&, SearchMemo&, const RunSetup& setup) { return map_engine::closeness(k, setup); },
    [](uint64_t k, const CollabGraph&, SearchMemo&, const RunSetup& setup) { return map_engine::harmonic(k, setup); }};

const RunSetup& bench_setup() {
  static ConsoleRun console(bench_workers());
  return console.setup;
}

const Engine* find_engine(std::string_view name) {
  for (const Engine* engine : {&kFastEngine, &kOneByOneEngine, &kMapEngine})
    if (engine->name == name) return engine;
  return nullptr;
}

Ranking rank_with(const Engine& engine, Measure m, const CollabGraph& g, SearchMemo& memo) {
  return (m == Measure::kCloseness ? engine.closeness : engine.harmonic)(kRankingLength, g, memo, bench_setup());
}
