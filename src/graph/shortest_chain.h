// One shortest chain of actors between two, on the compact graph, by a
// breadth-first search from both ends at once: each round the end with the
// smaller frontier reaches one level further, until an actor reached from one
// end is met from the other. The compact graph leaves out only films that add
// no path, so its chains are as short as the store's; and its lists are in a
// fixed order, so the same graph gives the same chain every time.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "graph/collab_graph.h"

// The actors from `from` to `to` in the chain's order, each in a film with
// the next, or nothing when no chain joins them. `from` alone when from == to.
std::optional<std::vector<uint32_t>> shortest_chain(const CollabGraph& g, uint32_t from, uint32_t to);
