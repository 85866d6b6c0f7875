#include "centrality/ranking.h"

#include <algorithm>

void insert_ranked(Ranking& ranking, uint64_t k, Order order, int32_t id, double score) {
  const auto position = std::find_if(ranking.begin(), ranking.end(), [&](const auto& entry) {
    return ranks_before(order, {id, score}, entry);
  });
  ranking.insert(position, {id, score});
  if (ranking.size() > k) ranking.pop_back();
}
