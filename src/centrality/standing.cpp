/*
 * Moves a score slightly to the worse side to serve as a run's threshold, and counts the
 * contenders that beat or tie the score itself.
 */
#include "centrality/standing.h"

double threshold_worse_than(Order order, double score) {
  constexpr double kMargin = 0x1p-16;
  // Scaling moves toward worse only for a positive score: ascending, 2 becomes 2 + 2^-15.
  return order == Order::kAscending ? score * (1 + kMargin) : score * (1 - kMargin);
}

Standing standing_among(const Ranking& contenders, Order order, double score, int32_t own_id) {
  Standing standing;
  for (const RankedEntry& other : contenders) {
    if (beats(order, other.score, score)) {
      ++standing.better;
    } else if (other.score == score && other.id != own_id) {
      ++standing.equal;
    }
  }
  return standing;
}
