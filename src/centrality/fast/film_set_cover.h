// An actor a whose films all belong to another actor b is, to every actor but
// the two of them, at least as far as b is: a path from a leaves through one
// of a's films, and b can leave through it too. They are one apart from each
// other. So a's distance sum minus its largest distance is at least b's, and
// each of a's harmonic level bounds is at most b's at the same level: a prune
// proven for b, with some last score, holds for a as well (the tallies say
// how sure they must be of it).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "graph/collab_graph.h"

// Whether some actor of another class of twins has every film of `actor` and
// is_out(its class) holds. Candidates come from the smallest of its casts;
// when that has more than `most_candidates` actors, none is looked at. An
// actor of a single film covers only its twins, so is never asked about.
template <class IsOut>
bool covered_by(const CollabGraph& g, uint32_t actor, const std::vector<uint32_t>& twin_class, uint64_t most_candidates,
                IsOut is_out) {
  const auto films = g.films_of(actor);
  if (films.empty()) return false;
  const uint32_t narrowest = *std::min_element(films.begin(), films.end(), [&](uint32_t a, uint32_t b) {
    return g.actors_of(a).size() < g.actors_of(b).size();
  });
  if (g.actors_of(narrowest).size() > most_candidates) return false;
  for (uint32_t other : g.actors_of(narrowest)) {
    if (other >= g.num_linking_actors() || twin_class[other] == twin_class[actor] || !is_out(twin_class[other])) {
      continue;
    }
    const auto theirs = g.films_of(other);
    const auto has = [&](uint32_t film) { return std::find(theirs.begin(), theirs.end(), film) != theirs.end(); };
    if (std::all_of(films.begin(), films.end(), has)) return true;
  }
  return false;
}
