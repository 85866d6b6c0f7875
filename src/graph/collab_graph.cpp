#include "graph/collab_graph.h"

#include <numeric>
#include <utility>

#include "graph/breadth_first_layout.h"
#include "graph/contained_casts.h"
#include "graph/id_lookup.h"
#include "graph/store.h"

namespace {

constexpr uint32_t kLeftOut = UINT32_MAX;

// Each list of the old position order[i], renamed, becomes the list of i;
// items renamed kLeftOut are dropped.
void permute_lists(const std::vector<uint32_t>& order, const std::vector<uint64_t>& begin,
                   const std::vector<uint32_t>& flat, const std::vector<uint32_t>& new_position_of_item,
                   std::vector<uint64_t>& new_begin, std::vector<uint32_t>& new_flat) {
  new_begin.assign(1, 0);
  new_begin.reserve(order.size() + 1);
  new_flat.reserve(flat.size());
  constexpr size_t kAhead = 8;
  for (size_t position = 0; position < order.size(); ++position) {
    // The lists are read in the new order, so at random: fetch a few ahead.
    if (position + kAhead < order.size()) __builtin_prefetch(flat.data() + begin[order[position + kAhead]]);
    const uint32_t old = order[position];
    for (uint64_t i = begin[old]; i < begin[old + 1]; ++i) {
      const uint32_t item = new_position_of_item[flat[i]];
      if (item != kLeftOut) new_flat.push_back(item);
    }
    new_begin.push_back(new_flat.size());
  }
}

// Old position -> new, kLeftOut for those the order leaves out.
std::vector<uint32_t> inverse(const std::vector<uint32_t>& order, size_t old_count) {
  std::vector<uint32_t> position(old_count, kLeftOut);
  for (uint32_t i = 0; i < order.size(); ++i) position[order[i]] = i;
  return position;
}

// Flattens each record's identifier list into positions, one run per record.
template <class Record, class ListOf>
void flatten(const std::vector<Record*>& records, ListOf list_of, const IdLookup& position_of,
             std::vector<uint64_t>& begin, std::vector<uint32_t>& flat) {
  uint64_t total = 0;
  for (const Record* record : records) total += list_of(*record).size();
  begin.reserve(records.size() + 1);
  flat.reserve(total);
  for (const Record* record : records) {
    for (int32_t id : list_of(*record)) flat.push_back(*position_of.find(id));
    begin.push_back(flat.size());
  }
}

}  // namespace

CollabGraph CollabGraph::from_store() {
  const CollabGraph by_id = in_identifier_order().without_films_adding_no_path();
  const BreadthFirstLayout layout = breadth_first_layout(by_id);
  CollabGraph g = by_id.permuted(layout.actor_order, layout.film_order);
  g.linking_actors_ = layout.linking_actors;
  g.one_film_cast_.assign(g.num_films(), 0);
  for (uint32_t actor = g.linking_actors_; actor < g.num_actors(); ++actor) {
    if (!g.films_of(actor).empty()) ++g.one_film_cast_[g.films_of(actor)[0]];
  }
  return g;
}

CollabGraph CollabGraph::in_identifier_order() {
  CollabGraph g;
  const Entries<const Actor> actors = entries_of(std::as_const(A));
  const Entries<const Film> films = entries_of(std::as_const(F));
  g.actor_ids_ = actors.ids;
  g.actor_names_.reserve(actors.records.size());
  for (const Actor* actor : actors.records) g.actor_names_.push_back(&actor->name);
  const IdLookup actor_position(actors.ids);
  const IdLookup film_position(films.ids);
  flatten(actors.records, [](const Actor& a) -> const auto& { return a.films; }, film_position, g.film_begin_,
          g.films_);
  flatten(films.records, [](const Film& f) -> const auto& { return f.actors; }, actor_position, g.cast_begin_,
          g.casts_);
  return g;
}

CollabGraph CollabGraph::without_films_adding_no_path() const {
  const std::vector<uint8_t> no_path = films_adding_no_path(*this);
  std::vector<uint32_t> every_actor(num_actors()), kept_films;
  std::iota(every_actor.begin(), every_actor.end(), 0u);
  for (uint32_t film = 0; film < num_films(); ++film) {
    if (!no_path[film]) kept_films.push_back(film);
  }
  return permuted(every_actor, kept_films);
}

CollabGraph CollabGraph::permuted(const std::vector<uint32_t>& actor_order,
                                  const std::vector<uint32_t>& film_order) const {
  CollabGraph g;
  for (uint32_t old : actor_order) {
    g.actor_ids_.push_back(actor_ids_[old]);
    g.actor_names_.push_back(actor_names_[old]);
  }
  permute_lists(actor_order, film_begin_, films_, inverse(film_order, num_films()), g.film_begin_, g.films_);
  permute_lists(film_order, cast_begin_, casts_, inverse(actor_order, num_actors()), g.cast_begin_, g.casts_);
  return g;
}
