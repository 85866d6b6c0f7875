/*
 * Fills in the setup, memo and number of search states for the fast engine's rankings, so that
 * callers give just k and a graph. The calls without a memo make one and pass it to those with a
 * memo, which plan the states and call the engine.
 */
#include "engine_runs.h"

#include "app/run_sequence.h"
#include "centrality/fast/fast_rankings.h"
#include "centrality/fast/search/memory_plan.h"
#include "console/console_lines.h"

namespace {

size_t search_states(const SearchMemo& memo) { return plan_search_states(memo.linking_graph(), 0, kWorkers).states; }

}  // namespace

const RunSetup& console_setup() {
  // Made at the first call and kept until the process ends, so the returned reference stays valid.
  static ConsoleRun console(kWorkers);
  return console.setup;
}

Ranking closeness(uint64_t k, const CollabGraph& g, SearchMemo& memo) {
  return closeness(k, g, memo, console_setup(), search_states(memo));
}

Ranking harmonic(uint64_t k, const CollabGraph& g, SearchMemo& memo) {
  return harmonic(k, g, memo, console_setup(), search_states(memo));
}

Ranking closeness(uint64_t k, const CollabGraph& g) {
  SearchMemo memo(g);
  return closeness(k, g, memo);
}

Ranking harmonic(uint64_t k, const CollabGraph& g) {
  SearchMemo memo(g);
  return harmonic(k, g, memo);
}
