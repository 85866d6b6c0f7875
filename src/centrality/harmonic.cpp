/*
 * Runs the harmonic measure through the shared ranking frame, on a memo-backed engine or the
 * compact one.
 */
#include "centrality/harmonic.h"

#include "centrality/compact_engine.h"
#include "centrality/proof_engine.h"
#include "centrality/harmonic_measure.h"

Ranking harmonic(uint64_t k, const CollabGraph& g) {
  // Lives for this call only, so no later ranking can reuse it.
  SearchMemo memo(g);
  return harmonic(k, g, memo);
}

Ranking harmonic(uint64_t k, const CollabGraph& g, SearchMemo& memo) {
  return run_ranking<HarmonicMeasure>(k, ProofEngine<HarmonicMeasure>(g, memo));
}

Ranking exact_order::harmonic(uint64_t k, const CollabGraph& g) {
  return run_ranking<HarmonicMeasure>(k, CompactEngine(g));
}
