/*
 * Fills the tables that a run's rankings share, each built from those before it, then reads them
 * back to tell whether a class's levels are whole and to derive the levels of actors with one
 * film.
 */
#include "centrality/fast/search_memo.h"

#include "centrality/fast/components.h"
#include "centrality/fast/derive/one_film_casts.h"
#include "centrality/fast/film_set_twins.h"

SearchMemo::SearchMemo(const CollabGraph& g)
    : component_(component_sizes(g)),
      twin_class_(film_set_twins(g)),
      known_(twin_class_count(twin_class_)),
      landmarks_(g, component_, twin_class_, known_.size()),
      linking_(g),
      trees_(g, linking_),
      search_ahead_(known_.size(), PeeledTrees::kNone),
      deep_slot_(known_.size(), kShallow) {
  uint32_t deep = 0;
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) {
    uint32_t& ahead = search_ahead_[twin_class_[actor]];
    if (ahead != PeeledTrees::kNone) continue;  // found through a twin already
    ahead = trees_.root_source(linking_, actor);
    // Several classes can share a root, so the check gives its class one deep slot only.
    if (ahead != PeeledTrees::kNone && deep_slot_[twin_class_[ahead]] == kShallow)
      deep_slot_[twin_class_[ahead]] = deep++;
  }
  // With 3 classes and 1 deep slot this makes 3 * 16 + 64 = 112 sizes, the deep block starting at
  // 48.
  sizes_.resize(known_.size() * kKeptLevels + size_t{deep} * kDeepLevels);
}

KnownLevels SearchMemo::known_levels(uint32_t actor) const {
  const std::span<const uint32_t> known = levels(twin_class_[actor]);
  uint64_t reached = 0;
  for (uint32_t size : known) reached += size;
  // With nothing recorded the sum is 0, below any component, which counts the actor itself.
  return {known, reached == component_[actor]};
}

bool derive_from_memo(const SearchMemo& memo, uint32_t actor, std::vector<uint64_t>& levels) {
  const auto complete_levels_of = [&](uint32_t linking_actor) {
    const KnownLevels known = memo.known_levels(linking_actor);
    return known.complete ? known.levels : std::span<const uint32_t>{};
  };
  return derive_one_film_cast_levels(memo.linking_graph(), actor, complete_levels_of, levels);
}
