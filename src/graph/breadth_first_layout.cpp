#include "graph/breadth_first_layout.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "graph/collab_graph.h"

namespace {

// The walk appends each actor and film once, in the order it meets them.
class Walk {
 public:
  explicit Walk(const CollabGraph& g) : g_(g), actor_placed_(g.num_actors()), film_placed_(g.num_films()) {}

  void from(uint32_t start) {
    if (actor_placed_[start]) return;
    place_actor(start);
    constexpr size_t kAhead = 8;
    const std::vector<uint32_t>& queue = layout_.actor_order;
    for (size_t next = queue.size() - 1; next < queue.size(); ++next) {
      // Film lists of actors far apart: fetching a few ahead overlaps their misses.
      if (next + kAhead < queue.size()) __builtin_prefetch(g_.films_of(queue[next + kAhead]).data());
      for (uint32_t film : g_.films_of(queue[next])) {
        if (film_placed_[film]) continue;
        film_placed_[film] = true;
        layout_.film_order.push_back(film);
        for (uint32_t actor : g_.actors_of(film)) {
          if (!actor_placed_[actor]) place_actor(actor);
        }
      }
    }
  }

  BreadthFirstLayout finish() {
    for (uint32_t film = 0; film < g_.num_films(); ++film) {
      if (!film_placed_[film]) layout_.film_order.push_back(film);
    }
    return std::move(layout_);
  }

 private:
  void place_actor(uint32_t actor) {
    actor_placed_[actor] = true;
    layout_.actor_order.push_back(actor);
  }

  const CollabGraph& g_;
  std::vector<bool> actor_placed_, film_placed_;
  BreadthFirstLayout layout_;
};

// 0, 1 or 2 for no film, one film (repeats aside), or more.
uint8_t distinct_films_up_to_two(std::span<const uint32_t> films) {
  if (films.empty()) return 0;
  return std::all_of(films.begin(), films.end(), [&](uint32_t film) { return film == films[0]; }) ? 1 : 2;
}

}  // namespace

BreadthFirstLayout breadth_first_layout(const CollabGraph& g) {
  Walk walk(g);
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) walk.from(actor);
  BreadthFirstLayout layout = walk.finish();
  std::vector<uint8_t> films(g.num_actors());
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) films[actor] = distinct_films_up_to_two(g.films_of(actor));
  auto& order = layout.actor_order;
  const auto one_film = std::stable_partition(order.begin(), order.end(), [&](uint32_t a) { return films[a] == 2; });
  std::stable_partition(one_film, order.end(), [&](uint32_t a) { return films[a] == 1; });
  layout.linking_actors = static_cast<uint32_t>(one_film - order.begin());
  return layout;
}
