#include "graph/collab_graph.h"

#include "graph/id_lookup.h"
#include "graph/store.h"

namespace {

// Flattens each record's identifier list into positions, one run per record.
template <class Map, class ListOf>
void flatten(const Map& map, ListOf list_of, const IdLookup& position_of, std::vector<uint64_t>& begin,
             std::vector<uint32_t>& flat) {
  uint64_t total = 0;
  for (const auto& entry : map) total += list_of(entry.second).size();
  begin.reserve(map.size() + 1);
  flat.reserve(total);
  for (const auto& entry : map) {
    for (int32_t id : list_of(entry.second)) flat.push_back(*position_of.find(id));
    begin.push_back(flat.size());
  }
}

}  // namespace

CollabGraph CollabGraph::from_store() {
  CollabGraph g;
  g.actor_ids_ = keys_of(A);
  g.actor_names_.reserve(A.size());
  for (const auto& entry : A) g.actor_names_.push_back(&entry.second.name);
  const IdLookup actor_position(g.actor_ids_);
  const IdLookup film_position(keys_of(F));
  flatten(A, [](const Actor& a) -> const auto& { return a.films; }, film_position, g.film_begin_, g.films_);
  flatten(F, [](const Film& f) -> const auto& { return f.actors; }, actor_position, g.cast_begin_, g.casts_);
  return g;
}
