/*
 * Turns the store's tables A and F into flat arrays indexed by position: list i is flat[begin[i]]
 * up to flat[begin[i + 1]], once for the films of actors and once for the casts of films.
 * from_store builds the graph in identifier order, drops the films that add no path, then
 * renumbers what is left in breadth-first order. Each step renames positions, so results computed
 * before a step hold only for the numbering of that time.
 */
#include "graph/collab_graph.h"

#include <utility>

#include "graph/breadth_first_layout.h"
#include "graph/contained_casts.h"
#include "graph/id_lookup.h"
#include "graph/store.h"
#include "platform/invariant.h"

namespace {

// Each list of the old position order[i], renamed, becomes the list of i.
void permute_lists(const std::vector<uint32_t>& order, const std::vector<uint64_t>& begin,
                   const std::vector<uint32_t>& flat, const std::vector<uint32_t>& new_position_of_item,
                   std::vector<uint64_t>& new_begin, std::vector<uint32_t>& new_flat) {
  // The leading 0 lets list i end where list i + 1 begins, with no special case for the first.
  new_begin.assign(1, 0);
  new_begin.reserve(order.size() + 1);
  new_flat.reserve(flat.size());
  // 8: on L, 4 and 16 were within the noise of the compact graph's time (4 pairs of runs, 15 cores).
  constexpr size_t kAhead = 8;
  for (size_t position = 0; position < order.size(); ++position) {
    // The lists are read in the new order, so at random: fetch a few ahead.
    if (position + kAhead < order.size()) __builtin_prefetch(flat.data() + begin[order[position + kAhead]]);
    const uint32_t old = order[position];
    for (uint64_t i = begin[old]; i < begin[old + 1]; ++i) new_flat.push_back(new_position_of_item[flat[i]]);
    new_begin.push_back(new_flat.size());
  }
}

// Turns new -> old into old -> new: {2, 0, 1} gives {1, 2, 0}. The order must hold each position
// exactly once.
std::vector<uint32_t> inverse(const std::vector<uint32_t>& order) {
  std::vector<uint32_t> position(order.size());
  for (uint32_t i = 0; i < order.size(); ++i) position[order[i]] = i;
  return position;
}

constexpr uint32_t kLeftOut = UINT32_MAX;

// Keeps, in place and in order, the lists keep_list(i) accepts, and in them
// the items rename(item) does not map to kLeftOut, renamed.
template <class KeepList, class Rename>
void keep_in_place(std::vector<uint64_t>& begin, std::vector<uint32_t>& flat, KeepList keep_list, Rename rename) {
  // Written never passes read, and begin[list + 1] is read before it can be overwritten, so one
  // pass needs no second array. Dropping list 1 from begin {0, 2, 3, 5} leaves {0, 2, 4}, with the
  // last two items moved down by one.
  uint64_t read = 0, written = 0;
  size_t kept = 0;
  for (size_t list = 0; list + 1 < begin.size(); ++list) {
    const uint64_t end = begin[list + 1];
    if (keep_list(list)) {
      for (; read < end; ++read) {
        const uint32_t item = rename(flat[read]);
        if (item != kLeftOut) flat[written++] = item;
      }
      // A kept list that loses all its items stays as an empty one, so the lists after it keep
      // their numbers.
      begin[++kept] = written;
    }
    read = end;
  }
  begin.resize(kept + 1);
  flat.resize(written);
}

// Flattens each record's identifier list into positions, one run per record.
template <class Table, class ListOf>
void flatten(const Table& table, ListOf list_of, const IdLookup& position_of, std::vector<uint64_t>& begin,
             std::vector<uint32_t>& flat) {
  uint64_t total = 0;
  for (const auto& [id, record] : table) total += list_of(record).size();
  begin.reserve(table.size() + 1);
  flat.reserve(total);
  for (const auto& [id, record] : table) {
    // The lookup's result is dereferenced as is: each listed identifier must have a record in the
    // other table. Only ends are pushed, so begin must come in with its leading 0.
    for (int32_t listed : list_of(record)) flat.push_back(*position_of.find(listed));
    begin.push_back(flat.size());
  }
}

// The searches keep no state for the actors past the linking ones, and count
// an actor of a single film with films_of(actor)[0].
[[maybe_unused]] bool linking_actors_first(const CollabGraph& g) {
  // Starting at 2, the class may only fall: 2, 2, 1, 0 passes, while 2, 1, 2 fails at the last
  // actor.
  uint8_t previous = 2;
  for (uint32_t actor = 0; actor < g.num_actors(); ++actor) {
    const uint8_t films = distinct_films_up_to_two(g.films_of(actor));
    if (films > previous || (films == 2) != (actor < g.num_linking_actors())) return false;
    previous = films;
  }
  return true;
}

}  // namespace

CollabGraph CollabGraph::from_store() {
  CollabGraph by_id = in_identifier_order();
  const std::vector<uint8_t> left_out = films_adding_no_path(by_id);
  // Has to come before leave_out, which renumbers the films that left_out is indexed by.
  CHECK_INVARIANT(left_out_films_held_earlier(by_id, left_out),
                  "each actor of a film left out plays earlier in a film holding its whole cast");
  by_id.leave_out(left_out);
  const BreadthFirstLayout layout = breadth_first_layout(by_id);
  CollabGraph g = by_id.permuted(layout.actor_order, layout.film_order);
  // permuted returns a graph without this count, and both the check and the loop below depend on
  // it.
  g.linking_actors_ = layout.linking_actors;
  CHECK_INVARIANT(linking_actors_first(g), "the actors of two films or more come first, those of none last");
  g.one_film_cast_.assign(g.num_films(), 0);
  for (uint32_t actor = g.linking_actors_; actor < g.num_actors(); ++actor) {
    // Past the linking actors a list names at most one distinct film, so its first item stands for
    // all of it and a repeated film counts its actor once.
    if (!g.films_of(actor).empty()) ++g.one_film_cast_[g.films_of(actor)[0]];
  }
  return g;
}

CollabGraph CollabGraph::in_identifier_order() {
  CollabGraph g;
  g.actor_ids_ = ids_of(A);
  g.actor_names_.reserve(A.size());
  // These point into A's records, so A must keep them in place as long as the graph's names are
  // used.
  for (const auto& [id, actor] : A) g.actor_names_.push_back(&actor.name);
  const IdLookup actor_position(g.actor_ids_);
  const IdLookup film_position(ids_of(F));
  flatten(
      A, [](const Actor& a) { return a.films; }, film_position, g.film_begin_, g.films_);
  flatten(
      F, [](const Film& f) { return f.actors; }, actor_position, g.cast_begin_, g.casts_);
  return g;
}

void CollabGraph::leave_out(const std::vector<uint8_t>& left_out) {
  // With film 1 of three left out, this becomes {0, kLeftOut, 1}: the kept films close up in their
  // old order.
  std::vector<uint32_t> new_position(num_films(), kLeftOut);
  uint32_t kept = 0;
  for (uint32_t film = 0; film < num_films(); ++film) {
    if (!left_out[film]) new_position[film] = kept++;
  }
  // Every actor keeps a list, even one left empty, so actor positions do not change and the casts
  // below need no renaming.
  keep_in_place(
      film_begin_, films_, [](size_t) { return true; }, [&](uint32_t film) { return new_position[film]; });
  keep_in_place(
      cast_begin_, casts_, [&](size_t film) { return !left_out[film]; }, [](uint32_t actor) { return actor; });
}

CollabGraph CollabGraph::permuted(const std::vector<uint32_t>& actor_order,
                                  const std::vector<uint32_t>& film_order) const {
  CollabGraph g;
  for (uint32_t old : actor_order) {
    g.actor_ids_.push_back(actor_ids_[old]);
    g.actor_names_.push_back(actor_names_[old]);
  }
  // Lists move by their own side's order, while the items in them are renamed by the other side's
  // inverse. Items keep their sequence within a list, so a list sorted before need not be sorted
  // by the new positions.
  permute_lists(actor_order, film_begin_, films_, inverse(film_order), g.film_begin_, g.films_);
  permute_lists(film_order, cast_begin_, casts_, inverse(actor_order), g.cast_begin_, g.casts_);
  return g;
}
