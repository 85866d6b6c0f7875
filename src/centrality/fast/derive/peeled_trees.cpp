#include "centrality/fast/derive/peeled_trees.h"

#include <algorithm>

#include "platform/invariant.h"

namespace {

template <class Visit>
void for_each_neighbour(const LinkingGraph& g, uint32_t v, Visit visit) {
  const uint32_t actors = g.num_actors();
  if (v < actors) {
    for (uint32_t film : g.films_of(v)) visit(actors + film);
  } else {
    for (uint32_t actor : g.actors_of(v - actors)) visit(actor);
  }
}

// The counts by position of an ancestor's known levels, and the last
// position they give whole (-1 when none).
struct AncestorPositions {
  std::vector<int64_t> counts;
  int64_t last_known = -1;
};

AncestorPositions positions_of(bool is_film, const KnownLevels& known) {
  AncestorPositions p;
  const std::span<const uint32_t> levels = known.levels;
  if (!is_film) {
    for (uint32_t size : levels) p.counts.insert(p.counts.end(), {size, 0});
    p.counts.pop_back();
  } else {
    // The member's levels: itself at 0, and from 1 on the film's odd positions.
    p.counts.push_back(0);
    for (size_t d = 1; d < levels.size(); ++d) p.counts.insert(p.counts.end(), {levels[d] + (d == 1), 0});
    if (levels.size() > 1) p.counts.pop_back();
  }
  p.last_known = static_cast<int64_t>(p.counts.size()) - 1;
  return p;
}

}  // namespace

PeeledTrees::PeeledTrees(const CollabGraph& g, const LinkingGraph& linking)
    : num_actor_vertices_(linking.num_actors()),
      parent_(uint64_t{linking.num_actors()} + linking.num_films(), kNone),
      film_member_(linking.num_films(), kNone) {
  std::vector<uint32_t> order, height;
  peel(linking, order, height);
  count_subtrees(linking, order, height);
  for (uint32_t actor = linking.num_actors(); actor < g.num_actors(); ++actor) {
    const uint32_t film = linking.one_film_start(actor).film;
    if (film != LinkingGraph::kNone && film_member_[film] == kNone) film_member_[film] = actor;
  }
}

// Peels vertices of degree one until none is left; a tree's last vertex,
// left with no neighbour, stays in the core as its root. So does a vertex
// whose subtree runs deeper than kMaxHeight: the counts kept grow with the
// heights, quadratically along a long chain.
void PeeledTrees::peel(const LinkingGraph& linking, std::vector<uint32_t>& order, std::vector<uint32_t>& height) {
  const uint32_t vertices = static_cast<uint32_t>(parent_.size());
  std::vector<uint32_t> degree(vertices), ready;
  for (uint32_t v = 0; v < vertices; ++v) {
    for_each_neighbour(linking, v, [&](uint32_t) { ++degree[v]; });
    if (degree[v] == 1) ready.push_back(v);
  }
  height.assign(vertices, 0);
  while (!ready.empty()) {
    const uint32_t v = ready.back();
    ready.pop_back();
    if (degree[v] != 1 || height[v] > kMaxHeight) continue;  // its last neighbour was peeled meanwhile, or too deep
    degree[v] = 0;
    for_each_neighbour(linking, v, [&](uint32_t u) {
      if (parent_[u] != kNone || degree[u] == 0) return;  // peeled
      parent_[v] = u;
      height[u] = std::max(height[u], height[v] + 1);
      if (--degree[u] == 1) ready.push_back(u);
    });
    order.push_back(v);
  }
  num_peeled_ = static_cast<uint32_t>(order.size());
}

// Children are peeled before their parent, so in peeling order each subtree
// is whole when it is added to its parent's, one position farther.
void PeeledTrees::count_subtrees(const LinkingGraph& linking, const std::vector<uint32_t>& order,
                                 const std::vector<uint32_t>& height) {
  subtree_begin_.assign(parent_.size() + 1, 0);
  for (uint32_t v = 0; v < parent_.size(); ++v) {
    subtree_begin_[v + 1] =
        subtree_begin_[v] + (parent_[v] != kNone ? height[v] + 3 : 0);  // an actor's pendant cast is 2 deeper
  }
  subtree_counts_.assign(subtree_begin_.back(), 0);
  for (uint32_t v : order) {
    uint32_t* counts = subtree_counts_.data() + subtree_begin_[v];
    if (v < num_actor_vertices_) {
      counts[0] += 1;
      counts[2] += linking.pendant_cast(v);
    } else {
      counts[1] += linking.one_film_cast(v - num_actor_vertices_);
    }
    const uint32_t parent = parent_[v];
    if (parent_[parent] == kNone) continue;  // a root of the core
    uint32_t* above = subtree_counts_.data() + subtree_begin_[parent];
    for (uint64_t b = 0; b < subtree_begin_[v + 1] - subtree_begin_[v]; ++b) above[b + 1] += counts[b];
  }
}

uint32_t PeeledTrees::vertex_of_source(const LinkingGraph& linking, uint32_t actor) const {
  if (actor < num_actor_vertices_) return actor;
  const uint32_t film = linking.one_film_start(actor).film;
  return film == LinkingGraph::kNone ? kNone : num_actor_vertices_ + film;
}

uint32_t PeeledTrees::root_source(const LinkingGraph& linking, uint32_t actor) const {
  uint32_t root = kNone;
  const uint32_t v = vertex_of_source(linking, actor);
  for (uint32_t a = v == kNone ? kNone : parent_[v]; a != kNone; a = parent_[a]) {
    if (source_of_vertex(a) != kNone) root = source_of_vertex(a);
  }
  return root;
}

bool derive_tree_levels(const PeeledTrees& trees, const LinkingGraph& linking, uint32_t actor,
                        const std::function<KnownLevels(uint32_t actor)>& known_levels_of,
                        std::vector<uint64_t>& levels) {
  const uint32_t v = trees.vertex_of_source(linking, actor);
  if (v == PeeledTrees::kNone || trees.parent(v) == PeeledTrees::kNone) return false;
  // The path up from v, and the ancestor chosen on it.
  std::vector<uint32_t> path{v};
  AncestorPositions best;
  size_t best_steps = 0;
  bool complete = false;
  for (uint32_t a = trees.parent(v); a != PeeledTrees::kNone && !complete; a = trees.parent(a)) {
    const size_t steps = path.size();
    path.push_back(a);
    if (trees.source_of_vertex(a) == PeeledTrees::kNone) continue;  // a film with no actor of its own
    const KnownLevels known = known_levels_of(trees.source_of_vertex(a));
    if (known.levels.empty()) continue;
    AncestorPositions p = positions_of(a >= trees.num_actor_vertices(), known);
    if (!known.complete &&
        p.last_known + static_cast<int64_t>(steps) <= best.last_known + static_cast<int64_t>(best_steps))
      continue;
    best = std::move(p);
    best_steps = steps;
    complete = known.complete;
  }
  if (best.last_known < 0) return false;
  path.resize(best_steps);  // v and the vertices below the ancestor
  // P_v[b] = P_a[b - steps] + the subtrees along the path, each at its distance.
  size_t length = best.counts.size() + best_steps;
  for (size_t i = 0; i < path.size(); ++i) length = std::max(length, i + trees.subtree(path[i]).size() + 2);
  std::vector<int64_t> p(length, 0);
  for (size_t b = 0; b < best.counts.size(); ++b) p[b + best_steps] += best.counts[b];
  for (size_t i = 0; i < path.size(); ++i) {
    const std::span<const uint32_t> subtree = trees.subtree(path[i]);
    for (size_t j = 0; j < subtree.size(); ++j) {
      p[i + j] += subtree[j];
      p[i + j + 2] -= subtree[j];
    }
  }
  if (!complete) p.resize(static_cast<size_t>(best.last_known) + best_steps + 1);
  const bool is_film = v >= trees.num_actor_vertices();
  levels.assign(1, 1);
  for (size_t b = is_film ? 1 : 2; b < p.size(); b += 2) {
    CHECK_INVARIANT(p[b] >= (is_film && b == 1), "a derived level counts no fewer actors than none");
    levels.push_back(static_cast<uint64_t>(p[b] - (is_film && b == 1)));
  }
  while (levels.size() > 1 && levels.back() == 0) levels.pop_back();
  return true;
}
