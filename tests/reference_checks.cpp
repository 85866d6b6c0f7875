/*
 * Checks the global store and the rankings made from it against slow, direct computations on the
 * maps A and F. Each score comes from a full search that starts at one rankable actor, and
 * top_k_mismatch sorts those scores and compares a ranking with the first k. The store must be
 * loaded before the scores are asked for and stay the same until the ranking is made. Both checks
 * return an empty string on agreement and the first difference in words otherwise.
 */
#include "reference_checks.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <map>
#include <unordered_set>

#include "graph/store.h"

namespace {

// Full breadth-first search over the store; calls visit(distance) per actor
// reached, source included, in queue order.
template <class Visit>
void full_search(int32_t source, Visit visit) {
  std::unordered_set<int32_t> seen{source};
  std::deque<std::pair<int32_t, int32_t>> queue{{source, 0}};
  while (!queue.empty()) {
    const auto [u, d] = queue.front();
    queue.pop_front();
    visit(d);
    for (int32_t film : A.at(u).films) {
      for (int32_t v : F.at(film).actors) {
        // An actor is marked when queued, not when taken out, so it enters the queue once and with
        // its shortest distance. This also passes over the actor u itself and repeated mentions in
        // a cast.
        if (!seen.insert(v).second) continue;
        queue.emplace_back(v, d + 1);
      }
    }
  }
}

template <class Score>
Ranking scores_of_rankable(Score score) {
  Ranking all;
  for (const auto& [id, actor] : A) {
    // Actors with negative identifiers get no score, but searches still pass through them and
    // count them.
    if (id >= 0) all.emplace_back(id, score(id));
  }
  return all;
}

std::string entry_text(const std::pair<int32_t, double>& entry) {
  return "actor " + std::to_string(entry.first) + " with " + std::to_string(entry.second);
}

}  // namespace

std::string store_mismatch() {
  // Mentions are counted, so a link listed twice by the actor and once by the film shows as a
  // difference.
  std::map<std::pair<int32_t, int32_t>, int64_t> from_actors, from_films;  // (actor, film) -> mentions
  for (const auto& [id, actor] : A) {
    for (int32_t film : actor.films) {
      if (F.count(film) == 0) return "actor " + std::to_string(id) + " lists unknown film " + std::to_string(film);
      ++from_actors[{id, film}];
    }
  }
  for (const auto& [id, film] : F) {
    for (int32_t actor : film.actors) {
      if (A.count(actor) == 0) return "film " + std::to_string(id) + " lists unknown actor " + std::to_string(actor);
      ++from_films[{actor, id}];
    }
  }
  if (from_actors != from_films) return "actors and films list different links";
  const int32_t largest = A.empty() ? -1 : std::max(-1, A.rbegin()->first);
  if (MAX_ACTOR_ID != largest)
    return "MAX_ACTOR_ID is " + std::to_string(MAX_ACTOR_ID) + ", not " + std::to_string(largest);
  return "";
}

Ranking all_closeness_scores() {
  return scores_of_rankable([](int32_t id) {
    int64_t reached = 0, distance_sum = 0;
    full_search(id, [&](int32_t d) {
      ++reached;
      distance_sum += d;
    });
    // The source counts as reached, so 1 means it reaches nobody; the division below would be by
    // zero, and infinity is the worst farness.
    if (reached == 1) return std::numeric_limits<double>::infinity();
    const double others = static_cast<double>(reached - 1);
    // With 5 stored actors and two others reached at distances 1 and 2, this is 4 * (1 / 4) * 3 =
    // 3. Scores are compared exactly below, so regrouping the factors can change the last bits and
    // with them the result.
    return static_cast<double>(A.size() - 1) * (1.0 / (others * others)) * static_cast<double>(distance_sum);
  });
}

Ranking all_harmonic_scores() {
  return scores_of_rankable([](int32_t id) {
    double sum = 0;
    full_search(id, [&](int32_t d) {
      // The source has distance 0 and must not be divided by.
      if (d > 0) sum += 1.0 / d;
    });
    return sum;
  });
}

std::string top_k_mismatch(const Ranking& ranking, Ranking all_scores, uint64_t k, Order order) {
  const std::map<int32_t, double> true_score(all_scores.begin(), all_scores.end());
  std::stable_sort(all_scores.begin(), all_scores.end(),
                   [&](const auto& a, const auto& b) { return beats(order, a.second, b.second); });
  // A k above the number of rankable actors asks for all of them.
  all_scores.resize(std::min<size_t>(k, all_scores.size()));
  if (ranking.size() != all_scores.size()) {
    return std::to_string(ranking.size()) + " entries instead of " + std::to_string(all_scores.size());
  }
  for (size_t r = 0; r < ranking.size(); ++r) {
    if (ranking[r].second != all_scores[r].second) {
      return "rank " + std::to_string(r) + " holds " + entry_text(ranking[r]) + ", not " + entry_text(all_scores[r]);
    }
    // Tied actors may stand in either order, so the actor at a rank is not compared; instead it
    // must own the score it is listed with.
    const auto own = true_score.find(ranking[r].first);
    if (own == true_score.end() || own->second != ranking[r].second) {
      return "rank " + std::to_string(r) + " holds " + entry_text(ranking[r]) + ", not its own score";
    }
  }
  return "";
}
