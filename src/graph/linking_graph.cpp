/*
 * Builds the reduced graph in two passes. The first numbers the films with two or more distinct
 * linking actors and notes in place_of_film_ what became of the others. The second renames each
 * linking actor's films through that table, so it must run after the first is complete.
 * one_film_start reads the same table later.
 */
#include "graph/linking_graph.h"

namespace {

// Appends the items of list, renamed, each once, leaving out those renamed to
// kNone; `last_list` remembers per item the list that last took it.
template <class Rename>
void append_distinct(std::span<const uint32_t> list, uint32_t list_number, Rename rename,
                     std::vector<uint32_t>& last_list, std::vector<uint32_t>& out) {
  for (uint32_t item : list) {
    const uint32_t renamed = rename(item);
    // kNone is tested first, since it would index past the end of last_list.
    if (renamed == LinkingGraph::kNone || last_list[renamed] == list_number) continue;
    last_list[renamed] = list_number;
    out.push_back(renamed);
  }
}

}  // namespace

LinkingGraph::LinkingGraph(const CollabGraph& g)
    : g_(g), pendant_cast_(g.num_linking_actors(), 0), place_of_film_(g.num_films(), kNone) {
  const uint32_t linking = g.num_linking_actors();
  const auto linking_only = [&](uint32_t actor) { return actor < linking ? actor : kNone; };
  std::vector<uint32_t> last_film_of_actor(linking, kNone);
  std::vector<uint32_t> cast;
  for (uint32_t film = 0; film < g.num_films(); ++film) {
    cast.clear();
    append_distinct(g.actors_of(film), film, linking_only, last_film_of_actor, cast);
    if (cast.size() >= 2) {
      // num_films() is the size of one_film_cast_, so the number is taken before the push below.
      place_of_film_[film] = num_films();
      casts_.insert(casts_.end(), cast.begin(), cast.end());
      cast_begin_.push_back(casts_.size());
      one_film_cast_.push_back(g.one_film_cast(film));
    } else if (cast.size() == 1) {
      // Linking actor 5 is stored as 0x80000005; kNone has the top bit too, so testing kOutside
      // catches both kinds of unplaced film.
      place_of_film_[film] = kOutside | cast[0];
      pendant_cast_[cast[0]] += g.one_film_cast(film);
    }
  }
  const auto placed = [&](uint32_t film) { return place_of_film_[film] & kOutside ? kNone : place_of_film_[film]; };
  std::vector<uint32_t> last_actor_of_film(num_films(), kNone);
  films_.reserve(casts_.size());
  for (uint32_t actor = 0; actor < linking; ++actor) {
    append_distinct(g.films_of(actor), actor, placed, last_actor_of_film, films_);
    film_begin_.push_back(films_.size());
  }
}

LinkingGraph::OneFilmStart LinkingGraph::one_film_start(uint32_t actor) const {
  if (g_.films_of(actor).empty()) return {};
  const uint32_t film = g_.films_of(actor)[0];
  const uint32_t place = place_of_film_[film];
  if (!(place & kOutside)) return {place, kNone, 0};
  // kNone is checked before the bit is cleared, or it would pass for actor 0x7FFFFFFF.
  return {kNone, place == kNone ? kNone : place & ~kOutside, g_.one_film_cast(film)};
}
