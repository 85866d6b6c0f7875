/*
 * Runs either ranking through run_ranking on a temporary engine that only refers to g, so g must
 * outlive the call.
 */
#include "centrality/reference/one_by_one.h"

#include "centrality/closeness.h"
#include "centrality/harmonic.h"

Ranking one_by_one::closeness(uint64_t k, const CollabGraph& g, const RunSetup& setup) {
  return run_ranking<ClosenessMeasure>(k, OneByOneEngine(g), setup);
}

Ranking one_by_one::harmonic(uint64_t k, const CollabGraph& g, const RunSetup& setup) {
  return run_ranking<HarmonicMeasure>(k, OneByOneEngine(g), setup);
}
