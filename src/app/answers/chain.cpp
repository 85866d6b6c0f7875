#include "app/answers/chain.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "console/console.h"
#include "graph/shortest_chain.h"
#include "platform/invariant.h"

namespace {

// Of the films both actors play in, by the store's lists, the one of lowest
// identifier. Two actors next to each other in a chain of the compact graph
// share a film it kept, which the store holds with both.
int32_t linking_film(const StoreView& store, int32_t a, int32_t b) {
  const std::span<const int32_t> listed_of_b = store.actors.at(b).films;
  std::vector<int32_t> films_of_b(listed_of_b.begin(), listed_of_b.end());
  std::sort(films_of_b.begin(), films_of_b.end());
  std::optional<int32_t> lowest;
  for (int32_t film : store.actors.at(a).films) {
    if (std::binary_search(films_of_b.begin(), films_of_b.end(), film) && (!lowest || film < *lowest)) lowest = film;
  }
  CHECK_INVARIANT(lowest.has_value(), "actors next to each other in a chain share a film");
  return lowest.value();
}

void append_record(std::string& lines, int32_t id, std::string_view text) {
  append_number(lines, id);
  lines += '\t';
  lines += text;
  lines += '\n';
}

}  // namespace

std::string chain_lines(const CollabGraph& g, const StoreView& store, int32_t from, int32_t to) {
  const std::optional<std::vector<uint32_t>> chain = shortest_chain(g, *g.position_of(from), *g.position_of(to));
  if (!chain) return "not connected\n";
  std::string lines;
  for (size_t i = 0; i < chain->size(); ++i) {
    const uint32_t actor = (*chain)[i];
    const int32_t id = g.actor_id(actor);
    append_record(lines, id, g.actor_name(actor));
    if (i + 1 == chain->size()) break;
    const int32_t film = linking_film(store, id, g.actor_id((*chain)[i + 1]));
    lines += '\t';
    append_record(lines, film, store.films.at(film).title);
  }
  lines += "length ";
  append_number(lines, static_cast<int64_t>(chain->size() - 1));
  lines += '\n';
  return lines;
}
