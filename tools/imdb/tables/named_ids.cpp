#include "tables/named_ids.h"

#include <algorithm>

// IMDb's files come sorted by identifier, so this is usually only a check.
void NamedIds::sort_by_id() {
  const auto by_id = [](const Entry& a, const Entry& b) { return a.id < b.id; };
  if (!std::is_sorted(entries_.begin(), entries_.end(), by_id))
    std::stable_sort(entries_.begin(), entries_.end(), by_id);
}
