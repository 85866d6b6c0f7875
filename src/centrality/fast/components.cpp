// Union-find over actors, joining the cast of every film: two actors are in
// one component exactly when a chain of shared films links them.
#include "centrality/fast/components.h"

#include <numeric>

namespace {

uint32_t find_root(std::vector<uint32_t>& parent, uint32_t x) {
  while (parent[x] != x) {
    parent[x] = parent[parent[x]];  // path halving keeps the trees flat
    x = parent[x];
  }
  return x;
}

}  // namespace

std::vector<uint32_t> component_sizes(const CollabGraph& g) {
  std::vector<uint32_t> parent(g.num_actors());
  std::iota(parent.begin(), parent.end(), 0u);
  for (uint32_t film = 0; film < g.num_films(); ++film) {
    const auto cast = g.actors_of(film);
    if (cast.empty()) continue;
    const uint32_t root = find_root(parent, cast[0]);
    for (uint32_t actor : cast) parent[find_root(parent, actor)] = root;
  }
  std::vector<uint32_t> size_of_root(g.num_actors(), 0);
  for (uint32_t a = 0; a < g.num_actors(); ++a) ++size_of_root[find_root(parent, a)];
  std::vector<uint32_t> sizes(g.num_actors());
  for (uint32_t a = 0; a < g.num_actors(); ++a) sizes[a] = size_of_root[find_root(parent, a)];
  return sizes;
}
