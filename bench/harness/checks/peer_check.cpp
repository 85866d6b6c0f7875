/*
 * Checks a top-k ranking against a full list of peer scores in two passes. The first sorts the
 * peer's scores of the rankable actors and compares them with ours rank by rank, without looking
 * at who holds them. The second looks up each ranked actor and compares its own score. Both passes
 * share one relative tolerance, and the first difference found is returned as text.
 */
#include "peer_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace {

constexpr double kRelativeTolerance = 1e-9;

bool close_enough(double a, double b) {
  // Has to come before the subtraction: infinity minus infinity is NaN, which fails every
  // comparison.
  if (a == b) return true;  // equal infinities too
  // The bound scales with the larger magnitude: near 1000 a gap of up to about 1e-6 passes, near 1
  // only about 1e-9.
  return std::fabs(a - b) <= kRelativeTolerance * std::max(std::fabs(a), std::fabs(b));
}

std::string pair_text(double ours, double peer) {
  // 17 significant digits tell any two different doubles apart, so a printed mismatch never shows
  // two equal numbers.
  char text[96];
  std::snprintf(text, sizeof text, "ours %.17g, peer %.17g", ours, peer);
  return text;
}

// The peer's best scores among the actors the program ranks: negative
// identifiers are never sources.
std::vector<double> peer_best(const std::vector<double>& peer_scores, const CollabGraph& g, Order order, size_t k) {
  std::vector<double> rankable;
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor)
    if (g.actor_id(actor) >= 0) rankable.push_back(peer_scores[actor]);
  // Fewer rankable actors than k would otherwise put the middle iterator of partial_sort past the
  // end.
  const size_t kept = std::min(k, rankable.size());
  std::partial_sort(rankable.begin(), rankable.begin() + kept, rankable.end(),
                    [order](double a, double b) { return beats(order, a, b); });
  rankable.resize(kept);
  return rankable;
}

// Positions follow whatever layout the compact graph chose, so look them up.
std::unordered_map<int32_t, uint32_t> positions_by_id(const CollabGraph& g) {
  std::unordered_map<int32_t, uint32_t> positions;
  positions.reserve(g.num_actors());
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) positions.emplace(g.actor_id(actor), actor);
  return positions;
}

std::optional<std::string> best_scores_differ(const Ranking& ours, const std::vector<double>& best) {
  if (ours.size() != best.size())
    return "we rank " + std::to_string(ours.size()) + ", peer's best are " + std::to_string(best.size());
  for (size_t r = 0; r < best.size(); ++r)
    if (!close_enough(ours[r].score, best[r]))
      return "rank " + std::to_string(r + 1) + ": " + pair_text(ours[r].score, best[r]);
  return std::nullopt;
}

std::optional<std::string> actor_scores_differ(const Ranking& ours, const std::vector<double>& peer_scores,
                                               const CollabGraph& g) {
  const auto positions = positions_by_id(g);
  for (const auto& [id, score, name] : ours) {
    const auto actor = positions.find(id);
    if (actor == positions.end()) return "actor " + std::to_string(id) + " is not in the graph";
    if (!close_enough(score, peer_scores[actor->second]))
      return "actor " + std::to_string(id) + ": " + pair_text(score, peer_scores[actor->second]);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> peer_disagreement(const Ranking& ours, const std::vector<double>& peer_scores,
                                             const CollabGraph& g, Order order, uint64_t k) {
  // Each pass catches what the other can't. Scores 5, 4 given to the wrong actors pass the first
  // and fail the second; leaving out a better actor while scoring the others correctly fails only
  // the first.
  if (auto why = best_scores_differ(ours, peer_best(peer_scores, g, order, k))) return why;
  return actor_scores_differ(ours, peer_scores, g);
}
