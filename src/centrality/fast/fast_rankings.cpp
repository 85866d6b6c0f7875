/*
 * Binds the closeness and harmonic measures to the fast engine, each for a best-k ranking and for
 * a fixed-threshold one, with a new engine per call.
 */
#include "centrality/fast/fast_rankings.h"

#include "centrality/closeness.h"
#include "centrality/fast/fast_engine.h"
#include "centrality/harmonic.h"

Ranking closeness(uint64_t k, const CollabGraph& g, SearchMemo& memo, const RunSetup& setup, size_t search_states) {
  // The engine keeps references to g and memo, so both must stay alive until the ranking returns.
  return run_ranking<ClosenessMeasure>(k, FastEngine(g, memo, search_states), setup);
}

Ranking harmonic(uint64_t k, const CollabGraph& g, SearchMemo& memo, const RunSetup& setup, size_t search_states) {
  // Level sizes do not depend on the measure, so a memo filled by closeness can decide classes
  // here too.
  return run_ranking<HarmonicMeasure>(k, FastEngine(g, memo, search_states), setup);
}

Ranking closeness_contenders(double threshold, std::optional<double> better, const CollabGraph& g, SearchMemo& memo,
                             const RunSetup& setup, size_t search_states) {
  return run_contenders<ClosenessMeasure>(threshold, better, FastEngine(g, memo, search_states), setup);
}

Ranking harmonic_contenders(double threshold, std::optional<double> better, const CollabGraph& g, SearchMemo& memo,
                            const RunSetup& setup, size_t search_states) {
  return run_contenders<HarmonicMeasure>(threshold, better, FastEngine(g, memo, search_states), setup);
}
