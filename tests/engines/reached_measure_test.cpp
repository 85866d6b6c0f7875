// A measure defined only here (reached_measure.h) runs through the fast
// engine and the one-by-one engine with the same console and result file
// bytes: what a new measure needs of the engines is its own files.
#include "reached_measure.h"

#include <gtest/gtest.h>

#include "engine_outputs.h"
#include "test_support.h"

namespace {

// In a connected graph every actor reaches all n, so once k have, every
// later one is pruned; in the others the counts are the components' sizes,
// ties ranked by identifier.
TEST(ReachedMeasure, FastEngineGivesTheOneByOneBytes) {
  for (const GraphText& text : {connected_graph(51, 400, 120, 150, 12), random_graph(52, 600, 200, 500, 12),
                                random_graph(53, 300, 40, 900, 12)}) {
    load_texts(text);
    const CollabGraph g = CollabGraph::from_store();
    for (const uint64_t k : {uint64_t{1}, uint64_t{9}, uint64_t{g.num_actors()}}) {
      const Outputs one_by_one = expect_fast_engine_matches_one_by_one(g, k, MeasureList<ReachedMeasure>{});
      ASSERT_EQ(one_by_one.files.size(), 1u);
      EXPECT_NE(one_by_one.files[0], "");
    }
  }
}

TEST(ReachedMeasure, ActorsReachingEverybodyPruneTheRest) {
  load_texts(connected_graph(54, 300, 90, 100, 12));
  const CollabGraph g = CollabGraph::from_store();
  const Outputs one_by_one = expect_fast_engine_matches_one_by_one(g, 5, MeasureList<ReachedMeasure>{});
  expect_heavy_pruning(one_by_one, 200);
  EXPECT_EQ(count_of(one_by_one.files[0], "\t300\n"), 5u);
}

}  // namespace
