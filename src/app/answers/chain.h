// The --path answer: one shortest chain of films between two actors, found on
// the compact graph and told with the store's identifiers, names and titles.
#pragma once

#include <cstdint>
#include <string>

#include "graph/collab_graph.h"
#include "graph/store.h"

// What a chain reads of the store that the compact graph does not hold: the
// actors' own lists of films, left-out films included, and the films' titles.
struct StoreView {
  const RecordTable<Actor>& actors;
  const RecordTable<Film>& films;
};

// "ID<TAB>NAME" per actor of the chain from `from` to `to` (identifiers in
// the store), and between two actors "<TAB>ID<TAB>TITLE" of the film that
// links them: of the films both play in, the one of lowest identifier. Then
// "length D", D the number of films; or "not connected" when no chain joins
// them. An actor with itself is the actor alone and "length 0".
std::string chain_lines(const CollabGraph& g, const StoreView& store, int32_t from, int32_t to);
