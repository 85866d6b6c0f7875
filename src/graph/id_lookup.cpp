#include "graph/id_lookup.h"

#include <algorithm>
#include <bit>

IdLookup::IdLookup(const std::vector<int32_t>& ids) {
  if (!ids.empty()) {
    const auto [lowest, highest] = std::minmax_element(ids.begin(), ids.end());
    const uint64_t span = static_cast<uint64_t>(int64_t{*highest} - *lowest) + 1;
    if (span <= 4 * ids.size() + 1024) {
      lowest_ = *lowest;
      direct_.assign(span, kEmpty);
      for (uint32_t position = 0; position < ids.size(); ++position) direct_[offset_of(ids[position])] = position;
      return;
    }
  }
  // At most half full, so probe runs stay short. With no identifiers at all
  // every lookup ends at the first, empty, slot.
  const uint64_t capacity = std::bit_ceil(std::max<uint64_t>(2 * ids.size(), 16));
  slots_.assign(capacity, Entry{0, kEmpty});
  mask_ = static_cast<uint32_t>(capacity - 1);
  shift_ = 64 - std::countr_zero(capacity);
  for (uint32_t position = 0; position < ids.size(); ++position) {
    uint32_t slot = slot_of(ids[position]);
    while (slots_[slot].position != kEmpty) slot = (slot + 1) & mask_;
    slots_[slot] = Entry{ids[position], position};
  }
}
