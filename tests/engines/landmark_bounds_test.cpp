// The landmarks' bounds against complete searches, for both measures: a tally
// of the first levels never proves a prune that the complete search does not
// make, and on a graph stretched along its eras the landmarks prove prunes
// that the first levels alone cannot.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>

#include "centrality/fast/search_memo.h"
#include "centrality/fast/tally/closeness_tally.h"
#include "centrality/fast/tally/harmonic_tally.h"
#include "graph/store.h"
#include "test_support.h"

namespace {

template <class Tally>
Tally tally_of(const std::vector<uint64_t>& levels, size_t known, uint64_t n) {
  Tally tally;
  for (uint32_t d = 0; d < known; ++d) tally.add_level(d, levels[d], n);
  return tally;
}

// Two adjacent doubles in [0, 2n] on either side of where pruned(last) flips,
// by bisection over their bit patterns (which non-negative doubles keep in order).
std::pair<double, double> flip_of(const std::function<bool(double)>& pruned, uint64_t n) {
  uint64_t low = 0, high = std::bit_cast<uint64_t>(2.0 * static_cast<double>(n));
  const bool at_low = pruned(0.0);
  EXPECT_NE(at_low, pruned(std::bit_cast<double>(high)));
  while (high - low > 1) {
    const uint64_t middle = low + (high - low) / 2;
    (pruned(std::bit_cast<double>(middle)) == at_low ? low : high) = middle;
  }
  return {std::bit_cast<double>(low), std::bit_cast<double>(high)};
}

// Returns how many partial tallies the landmarks let prove a prune near the
// flip that the same levels without them cannot.
template <class Tally>
int expect_landmark_proofs_sound(const CollabGraph& g, const SearchMemo& memo) {
  const uint64_t n = g.num_actors();
  int only_by_landmarks = 0;
  for (uint32_t source = 0; source < g.num_actors(); ++source) {
    const uint64_t component = memo.components()[source];
    const LandmarkBounds::Profile* far = memo.far_profile(memo.twin_classes()[source]);
    if (component < 2 || far == nullptr) continue;
    const std::vector<uint64_t> levels = level_sizes(g, source);
    const Tally complete = tally_of<Tally>(levels, levels.size(), n);
    const auto [below, above] = flip_of([&](double last) { return complete.pruned(component, far, n, last); }, n);
    for (size_t known = 1; known < levels.size(); ++known) {
      const Tally partial = tally_of<Tally>(levels, known, n);
      // Right at the flip, and at some distance on either side of it.
      for (double last : {below, above, 0.8 * below, 1.25 * above}) {
        if (!partial.pruned(component, far, n, last)) continue;
        EXPECT_TRUE(complete.pruned(component, far, n, last)) << "source " << source << ", levels known " << known;
        only_by_landmarks += !partial.pruned(component, nullptr, n, last);
      }
    }
  }
  return only_by_landmarks;
}

TEST(LandmarkBounds, ProveOnlyWhatCompleteSearchesProveAndMoreThanLevelsAlone) {
  struct Case {
    GraphText text;
    bool stretched;
  };
  for (const Case& c :
       {Case{era_graph(41, 500, 160, 6, 12, 1), true}, Case{random_graph(42, 400, 120, 900, 1), false}}) {
    load_texts(c.text);
    const CollabGraph g = CollabGraph::from_store();
    const SearchMemo memo(g);
    const int closeness_gain = expect_landmark_proofs_sound<ClosenessTally>(g, memo);
    const int harmonic_gain = expect_landmark_proofs_sound<HarmonicTally>(g, memo);
    if (c.stretched) {
      EXPECT_GT(closeness_gain, 0);
      EXPECT_GT(harmonic_gain, 0);
    }
  }
}

}  // namespace
