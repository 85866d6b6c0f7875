#include "graph/store.h"

// Never destroyed: the store lives until the process ends, and freeing its
// names and lists on the way out would only hold up the exit.
RecordTable<Actor>& A = *new RecordTable<Actor>;
RecordTable<Film>& F = *new RecordTable<Film>;
int32_t MAX_ACTOR_ID = -1;

namespace {

template <class Table, class Text>
int32_t find_first(const Table& table, std::string_view wanted, Text text_of) {
  for (const auto& [id, record] : table) {
    if (text_of(record) == wanted) return id;
  }
  return -1;
}

}  // namespace

int32_t FindActor(std::string name) {
  return find_first(A, name, [](const Actor& a) { return a.name; });
}

int32_t FindFilm(std::string title) {
  return find_first(F, title, [](const Film& f) { return f.title; });
}

void ClearStore() {
  A.clear();
  F.clear();
  MAX_ACTOR_ID = -1;
}
