// Component sizes, which tell a search how much it can still reach.
#pragma once

#include <cstdint>
#include <vector>

#include "graph/collab_graph.h"

// For every actor, the number of actors in its connected component of the
// co-appearance graph (itself included): a search from it reaches exactly
// these, which bounds what its unseen part can still add.
std::vector<uint32_t> component_sizes(const CollabGraph& g);
