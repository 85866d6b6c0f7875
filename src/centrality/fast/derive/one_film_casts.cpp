#include "centrality/fast/derive/one_film_casts.h"

bool derive_from_memo(const SearchMemo& memo, uint32_t actor, std::vector<uint64_t>& levels) {
  const auto complete_levels_of = [&](uint32_t linking_actor) {
    const std::span<const uint32_t> known = memo.levels(memo.twin_classes()[linking_actor]);
    uint64_t reached = 0;
    for (uint32_t size : known) reached += size;
    return reached == memo.components()[linking_actor] ? known : std::span<const uint32_t>{};
  };
  return derive_one_film_cast_levels(memo.linking_graph(), actor, complete_levels_of, levels);
}
