#include "centrality/fast/fast_rankings.h"

#include "centrality/closeness.h"
#include "centrality/fast/fast_engine.h"
#include "centrality/harmonic.h"

namespace {

template <class Measure>
Ranking rank_fast(uint64_t k, const CollabGraph& g, SearchMemo& memo) {
  return run_ranking<Measure>(k, FastEngine(g, memo));
}

template <class Measure>
Ranking rank_fast(uint64_t k, const CollabGraph& g) {
  SearchMemo memo(g);
  return rank_fast<Measure>(k, g, memo);
}

}  // namespace

Ranking closeness(uint64_t k, const CollabGraph& g, SearchMemo& memo) { return rank_fast<ClosenessMeasure>(k, g, memo); }
Ranking harmonic(uint64_t k, const CollabGraph& g, SearchMemo& memo) { return rank_fast<HarmonicMeasure>(k, g, memo); }
Ranking closeness(uint64_t k, const CollabGraph& g) { return rank_fast<ClosenessMeasure>(k, g); }
Ranking harmonic(uint64_t k, const CollabGraph& g) { return rank_fast<HarmonicMeasure>(k, g); }
