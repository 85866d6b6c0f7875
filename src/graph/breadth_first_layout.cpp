/*
 * Computes new positions for actors and films so that those met together in a breadth-first walk
 * get neighbouring numbers. The walk yields both orders, and the actor order is then split by how
 * many distinct films each actor has.
 */
#include "graph/breadth_first_layout.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "graph/collab_graph.h"
#include "graph/plain_bfs.h"

uint8_t distinct_films_up_to_two(std::span<const uint32_t> films) {
  if (films.empty()) return 0;
  return std::all_of(films.begin(), films.end(), [&](uint32_t film) { return film == films[0]; }) ? 1 : 2;
}

namespace {

// Each walk from an actor not yet met adds its component.
BreadthFirstLayout walk_order(const CollabGraph& g) {
  BreadthFirstLayout layout;
  PlainBfs walk(g);
  std::vector<bool> film_placed(g.num_films());
  const auto place_film = [&](uint32_t film) {
    film_placed[film] = true;
    layout.film_order.push_back(film);
  };
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) {
    if (walk.distance()[actor] == PlainBfs::kUnreached) walk.reach_from(std::span(&actor, 1), place_film);
  }
  layout.actor_order = walk.order();
  for (uint32_t film = 0; film < g.num_films(); ++film) {
    // Films no walk met are added in their old order, so film_order names every film once, as
    // inverting it requires.
    if (!film_placed[film]) layout.film_order.push_back(film);
  }
  return layout;
}

}  // namespace

BreadthFirstLayout breadth_first_layout(const CollabGraph& g) {
  BreadthFirstLayout layout = walk_order(g);
  std::vector<uint8_t> films(g.num_actors());
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) films[actor] = distinct_films_up_to_two(g.films_of(actor));
  auto& order = layout.actor_order;
  // With walk order 0, 1, 2, 3 and film counts 1, 2, 0, 2, the two partitions give 1, 3, 0, 2 and
  // linking_actors 2. They must be stable, or the walk order within each group would be lost.
  const auto one_film = std::stable_partition(order.begin(), order.end(), [&](uint32_t a) { return films[a] == 2; });
  std::stable_partition(one_film, order.end(), [&](uint32_t a) { return films[a] == 1; });
  layout.linking_actors = static_cast<uint32_t>(one_film - order.begin());
  return layout;
}
