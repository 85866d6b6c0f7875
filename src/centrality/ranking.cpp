/*
 * Finds the place by a linear scan; an entry that ranks after k held ones lands at the end and is
 * popped at once.
 */
#include "centrality/ranking.h"

#include <algorithm>

void insert_ranked(Ranking& ranking, uint64_t k, Order order, const RankedEntry& entry) {
  const auto position = std::find_if(ranking.begin(), ranking.end(),
                                     [&](const RankedEntry& other) { return ranks_before(order, entry, other); });
  ranking.insert(position, entry);
  if (ranking.size() > k) ranking.pop_back();
}
