#include "engines.h"

#include "centrality/closeness.h"
#include "centrality/harmonic.h"
#include "centrality/literal_ranking.h"

const Engine& default_engine() {
  static const Engine engine{
      "default", [](uint64_t k, const CollabGraph& g, SearchMemo& memo) { return closeness(k, g, memo); },
      [](uint64_t k, const CollabGraph& g, SearchMemo& memo) { return harmonic(k, g, memo); }};
  return engine;
}

const Engine& exact_order_engine() {
  static const Engine engine{"exact_order",
                             [](uint64_t k, const CollabGraph& g, SearchMemo&) { return exact_order::closeness(k, g); },
                             [](uint64_t k, const CollabGraph& g, SearchMemo&) { return exact_order::harmonic(k, g); }};
  return engine;
}

// The reference reads the store, not the compact graph.
const Engine& literal_engine() {
  static const Engine engine{"literal", [](uint64_t k, const CollabGraph&, SearchMemo&) { return literal::closeness(k); },
                             [](uint64_t k, const CollabGraph&, SearchMemo&) { return literal::harmonic(k); }};
  return engine;
}

const Engine* find_engine(std::string_view name) {
  for (const Engine* engine : {&default_engine(), &exact_order_engine(), &literal_engine()})
    if (engine->name == name) return engine;
  return nullptr;
}

Ranking rank_with(const Engine& engine, Measure m, const CollabGraph& g, SearchMemo& memo) {
  return (m == Measure::kCloseness ? engine.closeness : engine.harmonic)(kRankingLength, g, memo);
}
