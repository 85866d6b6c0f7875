/*
 * Feeds the derivation from the memo; levels not known to the end become an empty span, on which
 * the derivation returns false.
 */
#include "centrality/fast/derive/one_film_casts.h"

bool derive_from_memo(const SearchMemo& memo, uint32_t actor, std::vector<uint64_t>& levels) {
  const auto complete_levels_of = [&](uint32_t linking_actor) {
    const KnownLevels known = memo.known_levels(linking_actor);
    return known.complete ? known.levels : std::span<const uint32_t>{};
  };
  return derive_one_film_cast_levels(memo.linking_graph(), actor, complete_levels_of, levels);
}
