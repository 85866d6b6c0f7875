// Searches made unnecessary by the degree-one vertices of the graph: the
// first of the manipulations of Sariyüce, Kaya, Saule and Çatalyürek, "Graph
// manipulations for fast centrality computation", ACM TKDD 11(3), 2017. A
// vertex of degree one is exactly one step farther from everyone than the
// vertex it hangs from, so its distances are that vertex's, plus one.
//
// Here the vertex is an actor of a single film f that the linking graph
// leaves out (see linking_graph.h): f has at most one linking actor b. From
// the actor, f's cast is at distance 1, and every path out of f goes through
// b, so each actor outside f is one step farther from it than from b. With c
// actors of a single film in f (the source among them), its level sizes are
// 1, c (the others of f, and b), then b's own levels from 1 on, each one
// deeper, less, at level 2, the c actors of f that b's level 1 counts. When f
// has no linking actor (an island), its levels are 1 and c - 1.
//
// Why it is exact: these are identities between the integer level sizes of
// two plain searches, so the derived sizes are the very sizes a search would
// find. Every outcome is computed from the sizes alone, in the same order
// (reach and distance sum in integers for closeness; for harmonic, the
// doubles of the tally, added level by level as after a search), so a
// derived source gets the same skip line or score, to the bit.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "graph/linking_graph.h"

// Writes the level sizes of the actor (of the compact graph g was made of)
// into `levels` when they can be derived: complete_levels_of(b) gives the
// sizes of all the levels of b, a linking actor, or an empty span when they
// are not known to the end. False, and nothing derived, otherwise.
template <class CompleteLevelsOf>
bool derive_one_film_cast_levels(const LinkingGraph& g, uint32_t actor, CompleteLevelsOf complete_levels_of,
                                 std::vector<uint64_t>& levels) {
  if (actor < g.num_actors()) return false;  // a linking actor
  const LinkingGraph::OneFilmStart start = g.one_film_start(actor);
  const uint64_t cast = start.one_film_cast;
  if (start.film != LinkingGraph::kNone || cast == 0) return false;  // its film links on, or it has none
  if (start.linking_actor == LinkingGraph::kNone) {
    levels.assign({1, cast - 1});
    if (cast == 1) levels.pop_back();
    return true;
  }
  const std::span<const uint32_t> via = complete_levels_of(start.linking_actor);
  if (via.empty()) return false;
  levels.assign({1, cast});
  for (size_t d = 1; d < via.size(); ++d) levels.push_back(via[d] - (d == 1 ? cast : 0));
  if (levels.back() == 0) levels.pop_back();  // b's only co-stars are in f
  return true;
}
