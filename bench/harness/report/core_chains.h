// The shape of the linking graph's core, the part the multi-source search
// walks once the trees are peeled: how many of its vertices have two core
// neighbours, and how they string into chains between branch vertices. A
// chain of k such vertices could be walked as one weighted edge.
#pragma once

#include <cstdint>
#include <string>

#include "centrality/fast/derive/peeled_trees.h"
#include "graph/linking_graph.h"

struct CoreChains {
  uint64_t vertices = 0;  // in the core
  uint64_t relations = 0;  // between two core vertices
  uint64_t of_degree_two = 0;  // core vertices with two core neighbours
  uint64_t chains = 0;  // maximal runs of them
  uint64_t longest = 0;  // vertices in the longest chain
  uint64_t in_chains_of_at_least[4] = {};  // vertices in chains of 1, 2, 4 and 8 or more
};

CoreChains core_chains(const LinkingGraph& linking, const PeeledTrees& trees);

// "the core: V vertices, R relations; D of degree 2 (P%) in C chains (...)".
std::string core_chains_text(const CoreChains& chains);
