/*
 * Runs a closeness ranking of length k, either through the proof engine, with a memo made for the
 * call or lent by the caller, or through the engine that searches one by one.
 */
#include "centrality/closeness.h"

#include "centrality/closeness_measure.h"
#include "centrality/compact_engine.h"
#include "centrality/proof_engine.h"

Ranking closeness(uint64_t k, const CollabGraph& g) {
  SearchMemo memo(g);
  return closeness(k, g, memo);
}

Ranking closeness(uint64_t k, const CollabGraph& g, SearchMemo& memo) {
  return run_ranking<ClosenessMeasure>(k, ProofEngine<ClosenessMeasure>(g, memo));
}

Ranking exact_order::closeness(uint64_t k, const CollabGraph& g) {
  return run_ranking<ClosenessMeasure>(k, CompactEngine(g));
}
