/*
 * Puts differently shaped ranking functions behind one table of plain function pointers, one per
 * measure. Each engine is defined by a generic lambda, which engine_of instantiates for every
 * program measure. A run then picks the entry by the measure's numeric value and passes it the
 * graph, the memo and that measure's shared setup.
 */
#include "engines.h"

#include "app/common/program_measures.h"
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

// Each measure's entry of an engine, from rank.template operator()<Measure>(k, g, memo, setup).
template <class Rank>
Engine engine_of(std::string name, Rank) {
  Engine engine{std::move(name), {}};
  // Inside these lambdas Measure is the template's type parameter, not the Measure that rank_with
  // takes.
  for_each_measure(ProgramMeasures{}, [&]<class Measure, size_t i>() {
    engine.rank[i] = [](uint64_t k, const CollabGraph& g, SearchMemo& memo, const RunSetup& setup) {
      return Rank{}.template operator()<Measure>(k, g, memo, setup);
    };
  });
  return engine;
}

}  // namespace

const Engine kFastEngine =
    engine_of("fast", []<class Measure>(uint64_t k, const CollabGraph& g, SearchMemo& memo, const RunSetup& setup) {
      // The number of states is planned again on each call, from the memo's linking graph and the
      // worker count of this setup.
      return fast_ranking<Measure>(k, g, memo, setup, search_states(memo, setup));
    });

const Engine kOneByOneEngine =
    engine_of("one_by_one", []<class Measure>(uint64_t k, const CollabGraph& g, SearchMemo&, const RunSetup& setup) {
      return one_by_one_ranking<Measure>(k, g, setup);
    });

// It reads the store, not the compact graph.
const Engine kMapEngine =
    engine_of("map", []<class Measure>(uint64_t k, const CollabGraph&, SearchMemo&, const RunSetup& setup) {
      return map_ranking<Measure>(k, setup);
    });

const RunSetup& bench_setup(Measure m) {
  // Built once, on the first call, with the worker count of that moment. A later use_bench_workers
  // would not reach these setups.
  static const std::array<ConsoleRun*, ProgramMeasures::kCount> consoles = [] {
    std::array<ConsoleRun*, ProgramMeasures::kCount> made{};
    for_each_measure(ProgramMeasures{}, [&]<class Measure, size_t i>() {
      made[i] = new ConsoleRun(bench_workers(), MeasureTexts<Measure>::kProgressLabel);  // for the whole process
    });
    return made;
  }();
  // Works only while Measure's values follow the order of ProgramMeasures, which filled the array.
  return consoles[static_cast<size_t>(m)]->setup;
}

const Engine* find_engine(std::string_view name) {
  for (const Engine* engine : {&kFastEngine, &kOneByOneEngine, &kMapEngine})
    if (engine->name == name) return engine;
  return nullptr;
}

Ranking rank_with(const Engine& engine, Measure m, const CollabGraph& g, SearchMemo& memo) {
  return engine.rank[static_cast<size_t>(m)](kRankingLength, g, memo, bench_setup(m));
}
