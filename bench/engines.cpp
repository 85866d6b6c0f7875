/*
 * Binds each ranking engine to a name and to one function pointer per measure, all with the same
 * signature, so callers can switch engines freely. A name goes through find_engine to an Engine,
 * and rank_with then calls the pointer for the measure asked.
 */
#include "engines.h"

#include "centrality/fast/fast_rankings.h"
#include "centrality/reference/map_engine.h"
#include "centrality/reference/one_by_one.h"

const Engine kFastEngine{
    "fast", [](uint64_t k, const CollabGraph& g, SearchMemo& memo) { return closeness(k, g, memo); },
    [](uint64_t k, const CollabGraph& g, SearchMemo& memo) { return harmonic(k, g, memo); }};

const Engine kOneByOneEngine{
    "one_by_one", [](uint64_t k, const CollabGraph& g, SearchMemo&) { return one_by_one::closeness(k, g); },
    [](uint64_t k, const CollabGraph& g, SearchMemo&) { return one_by_one::harmonic(k, g); }};

// It reads the store, not the compact graph.
const Engine kMapEngine{"map", [](uint64_t k, const CollabGraph&, SearchMemo&) { return map_engine::closeness(k); },
                        [](uint64_t k, const CollabGraph&, SearchMemo&) { return map_engine::harmonic(k); }};

// The result points at one of the globals above, so engines can be compared by address. An unknown
// name gives nullptr, which must be caught before rank_with, since that takes a reference.
const Engine* find_engine(std::string_view name) {
  for (const Engine* engine : {&kFastEngine, &kOneByOneEngine, &kMapEngine})
    if (engine->name == name) return engine;
  return nullptr;
}

Ranking rank_with(const Engine& engine, Measure m, const CollabGraph& g, SearchMemo& memo) {
  return (m == Measure::kCloseness ? engine.closeness : engine.harmonic)(kRankingLength, g, memo);
}
