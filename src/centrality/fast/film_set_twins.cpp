// Actors are sorted by a hash of their sorted set of films, then by the set
// itself where hashes tie, so equal sets end up side by side and a collision
// can never join two different sets.
#include "centrality/fast/film_set_twins.h"

#include <algorithm>

namespace {

struct FilmSets {
  std::vector<uint64_t> begin{0};
  std::vector<uint32_t> films;

  std::span<const uint32_t> of(uint32_t actor) const {
    return {films.data() + begin[actor], films.data() + begin[actor + 1]};
  }
};

FilmSets sorted_film_sets(const CollabGraph& g) {
  FilmSets sets;
  sets.begin.reserve(g.num_actors() + 1);
  sets.films.reserve(g.num_relations());
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) {
    const auto films = g.films_of(actor);
    const auto first = sets.films.insert(sets.films.end(), films.begin(), films.end());
    std::sort(first, sets.films.end());
    sets.films.erase(std::unique(first, sets.films.end()), sets.films.end());
    sets.begin.push_back(sets.films.size());
  }
  return sets;
}

uint64_t hash_of(std::span<const uint32_t> films) {
  uint64_t h = films.size();
  for (uint32_t film : films) h = (h ^ film) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

}  // namespace

size_t twin_class_count(const std::vector<uint32_t>& twin_class) {
  return twin_class.empty() ? 0 : size_t{*std::max_element(twin_class.begin(), twin_class.end())} + 1;
}

// Sorting the hashes with the actors beside them keeps the common comparison
// to two numbers in the sorted array, not two loads at random positions.
std::vector<uint32_t> film_set_twins(const CollabGraph& g) {
  const FilmSets sets = sorted_film_sets(g);
  struct Keyed {
    uint64_t hash;
    uint32_t actor;
  };
  std::vector<Keyed> order(g.num_actors());
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) order[actor] = {hash_of(sets.of(actor)), actor};
  const auto set_less = [&](const Keyed& a, const Keyed& b) {
    if (a.hash != b.hash) return a.hash < b.hash;
    return std::ranges::lexicographical_compare(sets.of(a.actor), sets.of(b.actor));
  };
  std::sort(order.begin(), order.end(), set_less);
  std::vector<uint32_t> twin_class(g.num_actors());
  uint32_t classes = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && set_less(order[i - 1], order[i])) ++classes;
    twin_class[order[i].actor] = classes;
  }
  return twin_class;
}
