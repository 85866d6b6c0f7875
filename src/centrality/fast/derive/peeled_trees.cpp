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

namespace {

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

// The ancestor a derivation starts from, `steps` above the source's vertex.
struct Ancestor {
  AncestorPositions positions;
  size_t steps = 0;
  bool complete = false;
};

// The nearest ancestor with complete levels, or else the one whose known
// levels reach farthest from v; positions.last_known < 0 when none has any.
Ancestor choose_ancestor(const PeeledTrees& trees, uint32_t v,
                         const std::function<KnownLevels(uint32_t actor)>& known_levels_of) {
  Ancestor best;
  size_t steps = 1;
  for (uint32_t a = trees.parent(v); a != PeeledTrees::kNone; a = trees.parent(a), ++steps) {
    const uint32_t source = trees.source_of_vertex(a);
    if (source == PeeledTrees::kNone) continue;  // a film with no actor of its own
    const KnownLevels known = known_levels_of(source);
    if (known.levels.empty()) continue;
    AncestorPositions p = positions_of(a >= trees.num_actor_vertices(), known);
    const auto reach = [](const AncestorPositions& q, size_t up) { return q.last_known + static_cast<int64_t>(up); };
    if (!known.complete && reach(p, steps) <= reach(best.positions, best.steps)) continue;
    best = {std::move(p), steps, known.complete};
    if (best.complete) break;
  }
  return best;
}

// P_v[b] = P_a[b - steps] + the subtrees on the way up, each at its distance
// from v, as far as the ancestor's counts are known.
std::vector<int64_t> rerooted_counts(const PeeledTrees& trees, uint32_t v, const Ancestor& from) {
  const std::vector<int64_t>& above = from.positions.counts;
  size_t length = above.size() + from.steps;
  uint32_t u = v;
  for (size_t i = 0; i < from.steps; ++i, u = trees.parent(u))
    length = std::max(length, i + trees.subtree(u).size() + 2);
  std::vector<int64_t> p(length, 0);
  for (size_t b = 0; b < above.size(); ++b) p[b + from.steps] += above[b];
  u = v;
  for (size_t i = 0; i < from.steps; ++i, u = trees.parent(u)) {
    const std::span<const uint32_t> subtree = trees.subtree(u);
    for (size_t j = 0; j < subtree.size(); ++j) {
      p[i + j] += subtree[j];
      p[i + j + 2] -= subtree[j];
    }
  }
  if (!from.complete) p.resize(static_cast<size_t>(from.positions.last_known) + from.steps + 1);
  return p;
}

}  // namespace

bool derive_tree_levels(const PeeledTrees& trees, const LinkingGraph& linking, uint32_t actor,
                        const std::function<KnownLevels(uint32_t actor)>& known_levels_of,
                        std::vector<uint64_t>& levels) {
  const uint32_t v = trees.vertex_of_source(linking, actor);
  if (v == PeeledTrees::kNone || trees.parent(v) == PeeledTrees::kNone) return false;
  const Ancestor from = choose_ancestor(trees, v, known_levels_of);
  if (from.positions.last_known < 0) return false;
  const std::vector<int64_t> p = rerooted_counts(trees, v, from);
  // The source itself, then a linking actor's even positions, or, for an
  // actor of a single film, its film's odd ones less itself.
  const bool is_film = v >= trees.num_actor_vertices();
  levels.assign(1, 1);
  for (size_t b = is_film ? 1 : 2; b < p.size(); b += 2) {
    CHECK_INVARIANT(p[b] >= (is_film && b == 1), "a derived level counts no fewer actors than none");
    levels.push_back(static_cast<uint64_t>(p[b] - (is_film && b == 1)));
  }
  while (levels.size() > 1 && levels.back() == 0) levels.pop_back();
  return true;
}
