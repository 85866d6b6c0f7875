// Searches made unnecessary by the trees of the linking graph: the degree-one
// vertices of Sariyüce, Kaya, Saule and Çatalyürek, "Graph manipulations for
// fast centrality computation", ACM TKDD 11(3), 2017, peeled repeatedly, with
// each peeled vertex's distances obtained from its parent's by rerooting.
//
// The linking graph (linking_graph.h) is bipartite: its actors, then its
// films, as vertices. Peeling its vertices of degree one until none is left
// leaves a core, and trees hanging from it; each peeled vertex hangs from one
// parent, the only neighbour it had left. Everything outside a peeled
// vertex's subtree is reached from it through its parent only, one step
// farther than from the parent.
//
// Positions. The actors a search from a vertex counts lie at even (from an
// actor) or odd (from a film) positions: a linking actor at its distance t in
// the bipartite graph, its pendant cast at t + 2, and the one-film cast of a
// film at distance t at t + 1. Each actor has a fixed offset from the vertex
// that carries it, so a vertex's positions seen from its parent are its own,
// shifted by one. With P the positions' counts from a vertex, and T those of
// a peeled vertex u's subtree (u included) from u:
//   P_u[b] = P_parent[b - 1] - T_u[b - 2] + T_u[b],
// the parent's counts less the subtree, one farther, plus the subtree as u
// sees it. Unrolled up to an ancestor a, δ steps above u, P_u[b] is P_a[b - δ]
// plus the subtrees along the way, each at its distance from u.
// A linking actor's level d is P[2d]; an actor of a single film f is at f's
// position 1, so its level d >= 1 is P_f[2d - 1], less itself at level 1.
//
// Why it is exact: these are identities between the integer counts of plain
// searches, the ancestor's known levels in, the source's out; positions the
// ancestor's known levels do not reach are left out, so a level is either
// derived whole or not at all. Every outcome is computed from level sizes
// alone, in the same order, so a derived source gets the same skip line or
// score, to the bit.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "graph/collab_graph.h"
#include "graph/linking_graph.h"

class PeeledTrees {
 public:
  PeeledTrees(const CollabGraph& g, const LinkingGraph& linking);

  static constexpr uint32_t kNone = UINT32_MAX;
  // The deepest subtree a peeled vertex may have: the part of a tree above
  // it stays in the core. 40: IMDb's movie graph has trees 21 deep.
  static constexpr uint32_t kMaxHeight = 40;

  uint32_t num_actor_vertices() const { return num_actor_vertices_; }
  uint32_t num_peeled() const { return num_peeled_; }

  // The vertex a source's levels follow from: a linking actor's own; for an
  // actor of a single film, its film when the film is in the linking graph.
  // kNone otherwise.
  uint32_t vertex_of_source(const LinkingGraph& linking, uint32_t actor) const;
  // The source whose levels, known whole, give the actor's when its vertex
  // is peeled: that of its tree's root, or of the highest vertex with a
  // source on the way up. kNone otherwise.
  uint32_t root_source(const LinkingGraph& linking, uint32_t actor) const;
  // The vertex a peeled vertex hangs from; kNone for a vertex of the core.
  uint32_t parent(uint32_t v) const { return parent_[v]; }
  // Per position from a peeled vertex: the actors its subtree (itself
  // included) counts there.
  std::span<const uint32_t> subtree(uint32_t v) const {
    return {subtree_counts_.data() + subtree_begin_[v], subtree_counts_.data() + subtree_begin_[v + 1]};
  }
  // An actor of the compact graph whose levels give the vertex's positions:
  // the linking actor itself, or an actor of a single film of the film; kNone
  // for a film without such actors.
  uint32_t source_of_vertex(uint32_t v) const {
    return v < num_actor_vertices_ ? v : film_member_[v - num_actor_vertices_];
  }

 private:
  void peel(const LinkingGraph& linking, std::vector<uint32_t>& order, std::vector<uint32_t>& height);
  void count_subtrees(const LinkingGraph& linking, const std::vector<uint32_t>& order,
                      const std::vector<uint32_t>& height);

  uint32_t num_actor_vertices_ = 0;
  uint32_t num_peeled_ = 0;
  std::vector<uint32_t> parent_;
  std::vector<uint64_t> subtree_begin_;
  std::vector<uint32_t> subtree_counts_;
  std::vector<uint32_t> film_member_;
};

// Levels known of a vertex's source class, and whether they are all of them.
struct KnownLevels {
  std::span<const uint32_t> levels;
  bool complete = false;
};

// Writes the level sizes of the actor (of the compact graph the linking graph
// was made of) into `levels` when its vertex is peeled and an ancestor's known levels give some, from
// known_levels_of(source_of_vertex(ancestor)): all of them when the
// ancestor's are complete, else as many as they reach. The ancestor is the
// nearest with complete levels, or else the one whose levels reach farthest.
// False, and nothing derived, otherwise.
bool derive_tree_levels(const PeeledTrees& trees, const LinkingGraph& linking, uint32_t actor,
                        const std::function<KnownLevels(uint32_t actor)>& known_levels_of,
                        std::vector<uint64_t>& levels);
