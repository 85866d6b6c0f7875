/*
 * Measures how the core's vertices of degree 2 string together. Actors and films are numbered as
 * one range, films after actors, so one walk can cross between them. A first pass counts degrees
 * and marks the degree-2 vertices; a second floods from each unwalked mark through marked
 * neighbours, and each flood is one chain. The second pass needs all the marks in place, since a
 * chain may lead to higher-numbered vertices.
 */
#include "core_chains.h"

#include <algorithm>
#include <vector>

namespace {

// The linking graph as one vertex set: its actors, then its films.
class CoreView {
 public:
  // Keeps references only, so the linking graph and the trees have to outlive the view.
  CoreView(const LinkingGraph& linking, const PeeledTrees& trees) : linking_(linking), trees_(trees) {}

  uint32_t size() const { return linking_.num_actors() + linking_.num_films(); }
  // A vertex without a parent was not hung in a peeled tree.
  bool in_core(uint32_t v) const { return trees_.parent(v) == PeeledTrees::kNone; }

  template <class Visit>
  void for_each_core_neighbour(uint32_t v, Visit visit) const {
    // With 10 actors, film 3 is vertex 13; subtracting the 10 again gives the film's own number.
    const uint32_t actors = linking_.num_actors();
    if (v < actors) {
      for (uint32_t f : linking_.films_of(v)) {
        if (in_core(actors + f)) visit(actors + f);
      }
    } else {
      for (uint32_t a : linking_.actors_of(v - actors)) {
        if (in_core(a)) visit(a);
      }
    }
  }

  uint32_t core_degree(uint32_t v) const {
    uint32_t degree = 0;
    for_each_core_neighbour(v, [&](uint32_t) { ++degree; });
    return degree;
  }

 private:
  const LinkingGraph& linking_;
  const PeeledTrees& trees_;
};

}  // namespace

CoreChains core_chains(const LinkingGraph& linking, const PeeledTrees& trees) {
  const CoreView core(linking, trees);
  std::vector<uint8_t> two(core.size(), 0), walked(core.size(), 0);
  CoreChains chains;
  for (uint32_t v = 0; v < core.size(); ++v) {
    if (!core.in_core(v)) continue;
    const uint32_t degree = core.core_degree(v);
    ++chains.vertices;
    chains.relations += degree;
    two[v] = degree == 2;
    chains.of_degree_two += two[v];
  }
  // Each relation was counted once from its actor and once from its film.
  chains.relations /= 2;
  // Each chain walked once from a vertex of it, both ways; a cycle of degree-2
  // vertices alone counts as one chain.
  for (uint32_t start = 0; start < core.size(); ++start) {
    if (!two[start] || walked[start]) continue;
    uint64_t length = 0;
    std::vector<uint32_t> frontier{start};
    walked[start] = 1;
    while (!frontier.empty()) {
      const uint32_t v = frontier.back();
      frontier.pop_back();
      ++length;
      core.for_each_core_neighbour(v, [&](uint32_t u) {
        if (two[u] && !walked[u]) {
          // Marked when pushed, not when popped: in a cycle, two walked neighbours could otherwise
          // both push the same vertex and count it twice.
          walked[u] = 1;
          frontier.push_back(u);
        }
      });
    }
    ++chains.chains;
    chains.longest = std::max(chains.longest, length);
    // Adds vertices, not chains, and the classes overlap: a chain of 5 adds 5 to the classes of 1,
    // 2 and 4 or more and nothing to that of 8.
    for (int i = 0; i < 4; ++i) chains.in_chains_of_at_least[i] += length >= (uint64_t{1} << i) ? length : 0;
  }
  return chains;
}

std::string core_chains_text(const CoreChains& c) {
  const auto share = [&](uint64_t part) {
    // Adding half the divisor rounds to the nearest percent: 2 of 3 gives 201 / 3 = 67. An empty
    // core gives 0% instead of a division by zero.
    return std::to_string(c.vertices == 0 ? 0 : (100 * part + c.vertices / 2) / c.vertices) + "%";
  };
  return "the core: " + std::to_string(c.vertices) + " vertices, " + std::to_string(c.relations) + " relations; " +
         std::to_string(c.of_degree_two) + " of degree 2 (" + share(c.of_degree_two) + ") in " +
         std::to_string(c.chains) + " chains, the longest " + std::to_string(c.longest) +
         "; in chains of 2 or more: " + share(c.in_chains_of_at_least[1]) +
         ", 4 or more: " + share(c.in_chains_of_at_least[2]) + ", 8 or more: " + share(c.in_chains_of_at_least[3]) +
         " of the core";
}
