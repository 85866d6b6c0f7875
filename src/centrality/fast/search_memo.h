// What the searches of a run share across its rankings: the graph's component
// sizes, classes of twins, landmark bounds and linking graph, computed once, and the level
// sizes that the searches of each class have found so far. Level sizes are the
// same whatever the measure that asked for them, so a later ranking decides a
// class from the levels an earlier one found, and searches again only the
// classes those levels leave open, or derives them from another's (see
// derive/).
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "centrality/fast/derive/peeled_trees.h"
#include "centrality/fast/tally/landmark_bounds.h"
#include "graph/collab_graph.h"
#include "graph/linking_graph.h"

class SearchMemo {
 public:
  explicit SearchMemo(const CollabGraph& g);

  // Per actor: the size of its component, itself included, and its class of twins.
  const std::vector<uint32_t>& components() const { return component_; }
  const std::vector<uint32_t>& twin_classes() const { return twin_class_; }
  size_t class_count() const { return known_.size(); }
  const LandmarkBounds::Profile* far_profile(uint32_t twins) const { return landmarks_.profile_of_class(twins); }
  const LinkingGraph& linking_graph() const { return linking_; }
  const PeeledTrees& peeled_trees() const { return trees_; }
  // The actor whose search, one window ahead of the class's, lets the class's
  // levels be derived: the root of its peeled tree (see peeled_trees.h), or
  // kNone. Searched early, a root proves fewer prunes, against the worse last
  // score of an earlier window: on L, whose 1,355 roots hold a class each,
  // searching them ahead took as much CPU time (4 pairs of runs, 15 cores).
  uint32_t search_ahead(uint32_t twins) const { return search_ahead_[twins]; }
  // The roots searched ahead.
  size_t num_roots() const { return (sizes_.size() - known_.size() * kKeptLevels) / kDeepLevels; }

  // Keeps level d of a search of the class when it extends the levels known and fits.
  // Each class has one writer at a time, so threads write apart. Another
  // class's levels may be read while they grow (a derivation reads its
  // ancestor's): the count of levels is published after the level, so a
  // reader sees whole levels only. A ranking reads what an earlier one wrote
  // after it joined its threads.
  void record(uint32_t twins, uint32_t d, uint64_t size) {
    std::atomic<uint8_t>& known = known_[twins];
    const uint8_t count = known.load(std::memory_order_relaxed);
    const bool deep = deep_slot_[twins] != kShallow;
    if (d != count || d >= (deep ? kDeepLevels : kKeptLevels)) return;
    sizes_[first_level(twins) + d] = static_cast<uint32_t>(size);
    known.store(count + 1, std::memory_order_release);
  }

  // The sizes of levels 0, 1, ... of the class known so far.
  std::span<const uint32_t> levels(uint32_t twins) const {
    return {sizes_.data() + first_level(twins), known_[twins].load(std::memory_order_acquire)};
  }

  // Those of the actor's class, complete when they add up to its component.
  KnownLevels known_levels(uint32_t actor) const;

 private:
  // Proofs come from the first few levels; only complete searches of the
  // deepest components need more, and those are searched again.
  // 16: on L, 8 took 1.08 times the wall time for 22 MiB less peak memory (3 pairs of runs, 15 cores).
  static constexpr uint32_t kKeptLevels = 16;
  // The classes whose complete levels give the levels of a peeled tree's
  // sources (see peeled_trees.h) keep them all, up to a depth no collaboration
  // graph reaches: on IMDb's movie graph most complete searches of the roots
  // run deeper than 16 levels (with 40 kept for every class, 146,579 of its
  // 153,409 tree classes were decided from their roots, against 7,338 with
  // 16, for 95 MiB more).
  static constexpr uint32_t kDeepLevels = 64;
  static constexpr uint32_t kShallow = UINT32_MAX;

  // Where the class's levels start: every class's 16 first, then the deep ones'.
  size_t first_level(uint32_t twins) const {
    const uint32_t deep = deep_slot_[twins];
    return deep == kShallow ? size_t{twins} * kKeptLevels : known_.size() * kKeptLevels + size_t{deep} * kDeepLevels;
  }

  std::vector<uint32_t> component_;
  std::vector<uint32_t> twin_class_;
  std::vector<std::atomic<uint8_t>> known_;
  std::vector<uint32_t> sizes_;
  LandmarkBounds landmarks_;
  LinkingGraph linking_;
  PeeledTrees trees_;
  std::vector<uint32_t> search_ahead_;
  std::vector<uint32_t> deep_slot_;  // per class: its place among the deep ones, or kShallow
};

// The levels of an actor of a single film, derived (see one_film_casts.h) from
// those the memo knows of its film's linking actor b: those of b's class, when
// they add up to b's component.
bool derive_from_memo(const SearchMemo& memo, uint32_t actor, std::vector<uint64_t>& levels);
