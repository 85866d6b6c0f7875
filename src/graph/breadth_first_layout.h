// The compact graph's positions, laid out so that co-stars sit close together.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class CollabGraph;

// New position -> old position, for actors and for films.
struct BreadthFirstLayout {
  std::vector<uint32_t> actor_order;
  std::vector<uint32_t> film_order;
  uint32_t linking_actors = 0;  // the first ones, of two films or more
};

// Actors and films in the order a breadth-first walk of the bipartite graph
// first meets them, component after component (each started from its first
// actor in the old order); films without actors go last. Then the actors of
// two films or more, the only ones a path can pass through, are moved ahead
// of those of a single film, and those of none go last, each group in walk
// order.
BreadthFirstLayout breadth_first_layout(const CollabGraph& g);

// 0, 1 or 2 for no film, one film (repeats aside), or more.
uint8_t distinct_films_up_to_two(std::span<const uint32_t> films);
