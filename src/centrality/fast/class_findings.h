// What a run of the fast engine has found out about each class of twins,
// which its window's opening, search and deciding share (see fast_run.h for
// who writes what, and when): the tally of the levels so far, whether the
// class is decided before its search ends and how, the group it is searched
// in, and the bound a class proven better enters with. And what the levels
// so far prove: the tallies' proofs (see tally/), against the last score
// read when they are made, so that a prune proven against a worse score
// holds against every later one.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "centrality/fast/search_memo.h"
#include "centrality/fast/tally/tally_of.h"
#include "centrality/ranking.h"
#include "graph/collab_graph.h"

template <class Measure>
class ClassFindings {
 public:
  using Tally = ::Tally<Measure>;
  using Accumulators = typename Measure::Accumulators;

  // Whether a class is decided before its search ends, and how: pruned by its
  // own levels or by its cover's, or proven better than the score to beat.
  // Bytes, not bits: batches write them at once.
  static constexpr uint8_t kOpen = 0, kBySearch = 1, kByCover = 2, kBetter = 3;

  ClassFindings(const CollabGraph& g, const SearchMemo& memo, const SharedRanking& shared)
      : g_(g),
        memo_(memo),
        shared_(shared),
        tallies_(memo.class_count()),
        proven_out_(memo.class_count(), kOpen),
        search_group_(memo.class_count(), 0),
        better_bound_(shared.proven_better_than() ? memo.class_count() : 0) {}

  // A tally, two marks and (against a fixed last score) a bound per class.
  static uint64_t footprint(const SearchMemo& memo) {
    return memo.class_count() * (sizeof(Tally) + 2 + sizeof(Accumulators));
  }

  Tally& tally(uint32_t twins) { return tallies_[twins]; }
  const Tally& tally(uint32_t twins) const { return tallies_[twins]; }
  uint8_t& proven_out(uint32_t twins) { return proven_out_[twins]; }
  uint8_t proven_out(uint32_t twins) const { return proven_out_[twins]; }
  uint8_t& search_group(uint32_t twins) { return search_group_[twins]; }
  const Accumulators& better_bound(uint32_t twins) const { return better_bound_[twins]; }

  // What the levels so far prove of the class: pruned now, or better than the
  // score to beat (keeping the bound it then enters with), or nothing yet.
  uint8_t proof(uint32_t twins, uint64_t component, const Tally& tally, std::optional<double> last) {
    if (last && tally.pruned(component, memo_.far_profile(twins), g_.num_actors(), *last)) return kBySearch;
    return proven_better(twins, component, tally) ? kBetter : kOpen;
  }

  // Keeps the levels so far of the source's class when they complete its
  // search or prove it pruned now, or better than the score to beat.
  bool kept_if_decided(uint32_t start, const Tally& tally, std::optional<double> last) {
    const uint32_t twins = memo_.twin_classes()[start];
    const uint64_t component = memo_.components()[start];
    const uint8_t proven = proof(twins, component, tally, last);
    if (proven == kOpen && !tally.complete(component)) return false;
    tallies_[twins] = tally;
    proven_out_[twins] = proven;
    return true;
  }

 private:
  // Whether the levels so far prove the class better than the score to
  // beat, keeping the bound it then enters with.
  bool proven_better(uint32_t twins, uint64_t component, const Tally& tally) {
    const std::optional<double> better = shared_.proven_better_than();
    if (!better) return false;
    const auto bound = tally.proven_better(component, memo_.far_profile(twins), g_.num_actors(), *better);
    if (bound) better_bound_[twins] = *bound;
    return bound.has_value();
  }

  const CollabGraph& g_;
  const SearchMemo& memo_;
  const SharedRanking& shared_;
  std::vector<Tally> tallies_;
  std::vector<uint8_t> proven_out_;
  std::vector<uint8_t> search_group_;
  // Against a fixed last score that proves sources better too (see
  // FixedLast), what each class proven better enters with.
  std::vector<Accumulators> better_bound_;
};
