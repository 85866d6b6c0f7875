#include "graph/shortest_chain.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint32_t kUnreached = UINT32_MAX;

// The search from one end: for each actor reached, the actor it was reached
// from, and the actors of the last level reached.
class End {
 public:
  End(const CollabGraph& g, uint32_t start)
      : g_(g), came_from_(g.num_actors(), kUnreached), film_taken_(g.num_films()), frontier_{start} {
    came_from_[start] = start;
  }

  bool reached(uint32_t actor) const { return came_from_[actor] != kUnreached; }
  size_t frontier_size() const { return frontier_.size(); }

  // Reaches the next level, stopping at the first actor the other end has
  // reached. The levels so far are disjoint from the other end's, so every
  // actor met in this level closes a chain of the same, shortest, length.
  std::optional<uint32_t> advance(const End& other) {
    std::vector<uint32_t> next;
    for (uint32_t u : frontier_) {
      for (uint32_t film : g_.films_of(u)) {
        if (film_taken_[film]) continue;
        film_taken_[film] = true;
        for (uint32_t v : g_.actors_of(film)) {
          if (reached(v)) continue;
          came_from_[v] = u;
          if (other.reached(v)) return v;
          next.push_back(v);
        }
      }
    }
    frontier_ = std::move(next);
    return std::nullopt;
  }

  // From actor back to the start, each actor the one it was reached from.
  std::vector<uint32_t> way_back(uint32_t actor) const {
    std::vector<uint32_t> way{actor};
    while (came_from_[way.back()] != way.back()) way.push_back(came_from_[way.back()]);
    return way;
  }

 private:
  const CollabGraph& g_;
  std::vector<uint32_t> came_from_;
  std::vector<bool> film_taken_;
  std::vector<uint32_t> frontier_;
};

}  // namespace

std::optional<std::vector<uint32_t>> shortest_chain(const CollabGraph& g, uint32_t from, uint32_t to) {
  if (from == to) return std::vector<uint32_t>{from};
  End ends[2] = {End(g, from), End(g, to)};
  while (ends[0].frontier_size() > 0 && ends[1].frontier_size() > 0) {
    const int near = ends[1].frontier_size() < ends[0].frontier_size() ? 1 : 0;
    const std::optional<uint32_t> met = ends[near].advance(ends[1 - near]);
    if (!met) continue;
    std::vector<uint32_t> chain = ends[0].way_back(*met);
    std::reverse(chain.begin(), chain.end());
    const std::vector<uint32_t> rest = ends[1].way_back(*met);
    chain.insert(chain.end(), rest.begin() + 1, rest.end());
    return chain;
  }
  return std::nullopt;
}
