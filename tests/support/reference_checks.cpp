/*
 * Recomputes by slow, plain means what loading and ranking should give, and reports the first
 * disagreement as text, with an empty string for agreement. One check compares both sides of the
 * global store. The score functions build a compact graph from that store and run one full search
 * per rankable actor, and a ranking is then judged against those scores once sorted. The store
 * must therefore be loaded, and left unchanged, before scores are taken.
 */
#include "reference_checks.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <span>

#include "graph/collab_graph.h"
#include "graph/plain_bfs.h"
#include "graph/store.h"

namespace {

// Per rankable actor, the score of its distances: a plain full search each.
template <class Score>
Ranking scores_of_rankable(Score score_of) {
  const CollabGraph g = CollabGraph::from_store();
  Ranking all;
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) {
    // Actors with a negative identifier get no entry, which keeps them out of the expected best k
    // as well.
    if (g.actor_id(actor) < 0) continue;
    PlainBfs search(g);
    search.reach_from(std::span(&actor, 1));
    all.push_back({g.actor_id(actor), score_of(search), &g.actor_name(actor)});
  }
  return all;
}

// Scores computed another way than the engines' may differ in the last bits.
bool about_equal(double a, double b) { return a == b || std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b)); }

std::string entry_text(const RankedEntry& entry) {
  return "actor " + std::to_string(entry.id) + " with " + std::to_string(entry.score);
}

}  // namespace

std::string store_mismatch() {
  // Counting mentions instead of collecting pairs makes repeats matter: an actor that lists a film
  // twice must be listed twice by that film.
  std::map<std::pair<int32_t, int32_t>, int64_t> from_actors, from_films;  // (actor, film) -> mentions
  for (const auto& [id, actor] : A) {
    for (int32_t film : actor.films) {
      if (!F.contains(film)) return "actor " + std::to_string(id) + " lists unknown film " + std::to_string(film);
      ++from_actors[{id, film}];
    }
  }
  for (const auto& [id, film] : F) {
    for (int32_t actor : film.actors) {
      if (!A.contains(actor)) return "film " + std::to_string(id) + " lists unknown actor " + std::to_string(actor);
      ++from_films[{actor, id}];
    }
  }
  if (from_actors != from_films) return "actors and films list different links";
  // An empty store and a store with only negative identifiers both give -1.
  const int32_t largest = A.empty() ? -1 : std::max(-1, std::prev(A.end())->first);
  if (MAX_ACTOR_ID != largest)
    return "MAX_ACTOR_ID is " + std::to_string(MAX_ACTOR_ID) + ", not " + std::to_string(largest);
  return "";
}

Ranking all_closeness_scores() {
  const double others_in_store = static_cast<double>(A.size()) - 1;
  return scores_of_rankable([&](const PlainBfs& search) {
    double reached = 0, distance_sum = 0;
    for (uint32_t actor : search.order()) {
      reached += 1;
      distance_sum += search.distance()[actor];
    }
    // A source that reached only itself would divide by zero below. Infinity puts it last, since
    // lower farness wins.
    if (reached == 1) return std::numeric_limits<double>::infinity();
    // With 5 actors in the store and distances 0, 1 and 2 reached, this gives 4 * 3 / (2 * 2) = 3.
    return others_in_store * distance_sum / ((reached - 1) * (reached - 1));  // farness: lower is better
  });
}

Ranking all_harmonic_scores() {
  return scores_of_rankable([](const PlainBfs& search) {
    double sum = 0;
    for (uint32_t actor : search.order()) {
      // The source is in the search order at distance 0 and must not be divided by.
      if (search.distance()[actor] > 0) sum += 1.0 / search.distance()[actor];
    }
    return sum;
  });
}

std::string top_k_mismatch(const Ranking& ranking, Ranking all_scores, uint64_t k, Order order) {
  std::map<int32_t, double> true_score;
  for (const RankedEntry& entry : all_scores) true_score[entry.id] = entry.score;
  std::stable_sort(all_scores.begin(), all_scores.end(),
                   [&](const auto& a, const auto& b) { return beats(order, a.score, b.score); });
  all_scores.resize(std::min<size_t>(k, all_scores.size()));
  if (ranking.size() != all_scores.size()) {
    return std::to_string(ranking.size()) + " entries instead of " + std::to_string(all_scores.size());
  }
  for (size_t r = 0; r < ranking.size(); ++r) {
    // Compares scores rank by rank and not identifiers, so tied actors may stand in either order.
    if (!about_equal(ranking[r].score, all_scores[r].score)) {
      return "rank " + std::to_string(r) + " holds " + entry_text(ranking[r]) + ", not " + entry_text(all_scores[r]);
    }
    // Catches an entry whose score fits its rank but belongs to another actor, or whose identifier
    // was never scored.
    const auto own = true_score.find(ranking[r].id);
    if (own == true_score.end() || !about_equal(own->second, ranking[r].score)) {
      return "rank " + std::to_string(r) + " holds " + entry_text(ranking[r]) + ", not its own score";
    }
  }
  return "";
}
