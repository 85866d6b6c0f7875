// How the fast engine opens a window of sources, the part of a run (see
// fast_run.h) that decides classes before any search: from known levels,
// levels derived from another class's (see derive/), or a covering actor's
// proof (see film_set_cover.h), and for closeness from the first level with
// the landmarks' bounds. The proofs are the tallies'. It then gathers the
// searches left, in groups by how far their first levels fall short of a
// proof. The workers share the window's classes out in chunks; derivations
// and cover checks wait until every known level is replayed, since what they
// read may be a class of the same window.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "centrality/fast/class_findings.h"
#include "centrality/fast/co_stars.h"
#include "centrality/fast/derive/peeled_trees.h"
#include "centrality/fast/film_set_cover.h"
#include "centrality/fast/search_memo.h"
#include "centrality/fast/source_windows.h"
#include "centrality/ranking.h"
#include "graph/collab_graph.h"

template <class Measure>
class WindowOpener {
 public:
  using Tally = ::Tally<Measure>;
  using Findings = ClassFindings<Measure>;

  WindowOpener(const CollabGraph& g, SearchMemo& memo, const SharedRanking& shared,
               const std::vector<SourceWindow>& windows, Findings& findings, size_t workers)
      : g_(g),
        memo_(memo),
        component_(memo.components()),
        twin_class_(memo.twin_classes()),
        shared_(shared),
        windows_(windows),
        findings_(findings),
        co_stars_(workers, CoStarCounter(g.num_actors())),
        tree_levels_(workers),
        pre_search_budget_(pre_search_budget(memo.linking_graph().num_relations())),
        opening_(windows.size()),
        left_open_(widest_search(windows), 0) {
    searching_.reserve(widest_search(windows));  // gathered at the meetings, where nothing may throw
  }

  // A co-star counter per worker.
  static uint64_t footprint(const CollabGraph& g, const SearchMemo& memo, int workers) {
    const uint64_t co_star_counter = g.num_actors() / 8 + 4 * pre_search_budget(memo.linking_graph().num_relations());
    return static_cast<uint64_t>(workers) * co_star_counter;
  }

  // The three steps of opening window w, each begun by all the workers once
  // the step before has ended everywhere. First, the classes that known
  // levels decide, or levels derived from an ancestor's in a peeled tree, or
  // the first level.
  void decide_from_levels(size_t w, int worker) {
    const std::span<const uint32_t> starts = windows_[w].to_search;
    take_chunks(opening_[w].known, starts.size(),
                [&](size_t i) { left_open_[i] = !decided_before_search(starts[i], worker); });
  }

  // Then those whose levels follow from another class's complete ones, or
  // that a cover decides.
  void decide_by_derivation_or_cover(size_t w) {
    const std::span<const uint32_t> starts = windows_[w].to_search;
    take_chunks(opening_[w].covers, starts.size(), [&](size_t i) {
      if (!left_open_[i]) return;
      if (derived(starts[i])) {
        left_open_[i] = 0;
      } else if (proven_by_cover(starts[i])) {
        std::atomic_ref(findings_.proven_out(twin_class_[starts[i]]))
            .store(Findings::kByCover, std::memory_order_relaxed);
        left_open_[i] = 0;
      }
    });
  }

  // Last, by one thread alone, the classes still open, group by group, each
  // by graph position. Nothing here may throw.
  void gather_searches(size_t w) {
    const std::span<const uint32_t> starts = windows_[w].to_search;
    searching_.clear();
    for (uint8_t group = 0; group < kSearchGroups; ++group) {
      for (size_t i = 0; i < starts.size(); ++i) {
        if (left_open_[i] && findings_.search_group(twin_class_[starts[i]]) == group) searching_.push_back(starts[i]);
      }
    }
  }

  // The searches of the window open, once gathered.
  std::span<const uint32_t> searches() const { return searching_; }

 private:
  // Known levels, or levels derived from an ancestor's in a peeled tree (see
  // peeled_trees.h), decide the class when they complete its search or prove
  // it pruned now; otherwise it is searched afresh. A derivation reads only
  // the memo, whose levels can be read while they grow. A class never searched knows
  // its level 0, and its level 1 costs one pass over its casts: with the
  // landmarks' bounds, these alone may prove a closeness prune. That level 1
  // is kept for the rankings after. Casts too long for the budget are left to
  // the search (see pre_search_budget).
  bool decided_before_search(uint32_t start, int worker) {
    const uint32_t twins = twin_class_[start];
    const uint64_t n = g_.num_actors();
    const uint64_t component = component_[start];
    const LandmarkBounds::Profile* far = memo_.far_profile(twins);
    const std::optional<double> last = shared_.last_for_any();
    Tally tally;
    const auto decided = [&] { return findings_.kept_if_decided(start, tally, last); };
    const KnownLevels own = memo_.known_levels(start);
    const std::span<const uint32_t> known = own.levels;
    std::vector<uint64_t>& derived = tree_levels_[worker];
    // Complete levels (found by an earlier ranking) leave nothing to derive.
    if (!own.complete &&
        derive_tree_levels(
            memo_.peeled_trees(), memo_.linking_graph(), start,
            [&](uint32_t actor) { return memo_.known_levels(actor); }, derived) &&
        derived.size() > known.size()) {
      for (uint32_t d = 0; d < derived.size(); ++d) {
        tally.add_level(d, derived[d], n);
        memo_.record(twins, d, derived[d]);
      }
      return decided();
    }
    if (!known.empty()) {
      for (uint32_t d = 0; d < known.size(); ++d) tally.add_level(d, known[d], n);
      return decided();
    }
    tally.add_level(0, 1, n);
    if (decided()) return true;
    if constexpr (Tally::kProvesFromFirstLevel) {
      if (far == nullptr || !last || cast_entries(g_, start) > pre_search_budget_) return false;
      const uint64_t co_stars = co_stars_[worker].count(g_, start);
      tally.add_level(1, co_stars, n);
      memo_.record(twins, 0, 1);
      memo_.record(twins, 1, co_stars);
      if (decided()) return true;
      findings_.search_group(twins) = group_by_shortfall(tally.shortfall(component, far, n, *last));
    }
    return false;
  }

  // A class whose levels follow from another's complete ones (see
  // one_film_casts.h) is decided as if searched. Its actors are of a single
  // film, so it covers no other class: none reads what this writes meanwhile.
  bool derived(uint32_t start) {
    std::vector<uint64_t> levels;
    if (!derive_from_memo(memo_, start, levels)) return false;
    Tally tally;
    for (uint32_t d = 0; d < levels.size(); ++d) tally.add_level(d, levels[d], g_.num_actors());
    if (!findings_.kept_if_decided(start, tally, shared_.last_for_any())) return false;  // complete, so decided
    for (uint32_t d = 0; d < levels.size(); ++d) memo_.record(twin_class_[start], d, levels[d]);
    return true;
  }

  // A cover decides the actor when it was itself decided by a cover (covering
  // is transitive), or when its levels so far prove it pruned now.
  bool proven_by_cover(uint32_t actor) {
    const uint64_t n = g_.num_actors();
    const std::optional<double> last = shared_.last_for_any();
    if (!last) return false;
    const uint64_t component = component_[actor];  // the cover's too: they share a film
    return covered_by(g_, actor, twin_class_, pre_search_budget_, [&](uint32_t twins) {
      const Tally& cover = findings_.tally(twins);
      // Other workers mark their classes of this window proven by cover meanwhile.
      const uint8_t proven_out = std::atomic_ref(findings_.proven_out(twins)).load(std::memory_order_relaxed);
      if (proven_out == Findings::kByCover) return true;
      return (proven_out == Findings::kBySearch || cover.complete(component)) &&
             cover.pruned_if_covered(component, memo_.far_profile(twins), n, *last);
    });
  }

  // Classes whose first levels fall short of a proof by about as much tend to
  // end their searches at the same level, so batches of them end sooner. The
  // window's searches go group by group, each in layout order, which keeps
  // close together the sources that reach most actors at the same level.
  // 7: on L, 1 group took 1.28 times the CPU time (1.05 the wall), 14 no less wall time (3 pairs of runs, 15 cores).
  static constexpr uint8_t kSearchGroups = 7;
  // Groups 0.05 wide: on L, 0.025 took 1.08 times the CPU time (1.13 the wall), 0.1 as much (3 pairs, 15 cores).
  static uint8_t group_by_shortfall(double shortfall) {
    return static_cast<uint8_t>(std::clamp(shortfall / 0.05, 0.0, kSearchGroups - 1.0));
  }

  const CollabGraph& g_;
  SearchMemo& memo_;
  const std::vector<uint32_t>& component_;
  const std::vector<uint32_t>& twin_class_;
  const SharedRanking& shared_;
  const std::vector<SourceWindow>& windows_;
  Findings& findings_;
  std::vector<CoStarCounter> co_stars_;  // one per worker
  std::vector<std::vector<uint64_t>> tree_levels_;  // one per worker
  uint64_t pre_search_budget_;
  // Per window, the next chunks of its classes to open; per class of the
  // window open, whether it is still open (to be searched).
  struct Opening {
    std::atomic<size_t> known{0}, covers{0};
  };
  std::vector<Opening> opening_;
  std::vector<uint8_t> left_open_;
  std::vector<uint32_t> searching_;
};
