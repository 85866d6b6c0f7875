#include "graph/readers.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "graph/id_lookup.h"
#include "graph/line_reader.h"
#include "graph/parse_line.h"
#include "graph/store.h"

int unreadInputFiles = 0;

namespace {

void report_unreadable(int64_t line_number, const char* file_suffix) {
  std::printf("Could not read the line %lld%s\n", static_cast<long long>(line_number), file_suffix);
  std::fflush(stdout);
}

void report_unread(const std::string& path, int error) {
  std::fprintf(stderr, "Could not read %s: %s\n", path.c_str(), std::strerror(error));
  ++unreadInputFiles;
}

// Calls read_line on every non-empty line; a false return reports the line.
template <class ReadLine>
void for_each_numbered_line(const std::string& path, const char* file_suffix, ReadLine read_line) {
  LineReader reader(path);
  std::string_view line;
  for (int64_t number = 1; reader.next(line); ++number) {
    if (!line.empty() && !read_line(line)) report_unreadable(number, file_suffix);
  }
  if (reader.error() != 0) report_unread(path, reader.error());
}

// Last line wins. Files are usually sorted, so hinting at the end makes the
// common case constant time.
template <class Map, class Record>
void store_record(Map& map, int32_t id, Record&& record) {
  map.insert_or_assign(map.end(), id, std::forward<Record>(record));
}

// Records of the actors or films file: identifier, TAB, text.
template <class Map, class OnStored>
void read_records(const std::string& path, const char* file_suffix, Map& map, OnStored on_stored) {
  for_each_numbered_line(path, file_suffix, [&](std::string_view line) {
    const KeyValue kv = split_at_tab(line);
    const std::optional<int32_t> id = parse_id(kv.key);
    if (!id) return false;
    store_record(map, *id, typename Map::mapped_type{std::string(kv.value), {}});
    on_stored(*id);
    return true;
  });
}

struct Link {
  uint32_t actor;  // position in A
  uint32_t film;   // position in F
};

// Appends every link in file order, reserving exact sizes first so the
// sequences neither reallocate repeatedly nor keep slack.
void append_links(const std::vector<Link>& links, const Entries<Actor>& actor_entries,
                  const Entries<Film>& film_entries) {
  const std::vector<Actor*>& actors = actor_entries.records;
  const std::vector<Film*>& films = film_entries.records;
  std::vector<uint32_t> films_added(actors.size()), actors_added(films.size());
  for (const Link& link : links) {
    ++films_added[link.actor];
    ++actors_added[link.film];
  }
  for (size_t i = 0; i < actors.size(); ++i) actors[i]->films.reserve(actors[i]->films.size() + films_added[i]);
  for (size_t i = 0; i < films.size(); ++i) films[i]->actors.reserve(films[i]->actors.size() + actors_added[i]);
  for (const Link& link : links) {
    actors[link.actor]->films.push_back(film_entries.ids[link.film]);
    films[link.film]->actors.push_back(actor_entries.ids[link.actor]);
  }
}

}  // namespace

void ReadActors(const std::string& path) {
  read_records(path, " of Actors file", A, [](int32_t id) { MAX_ACTOR_ID = std::max(MAX_ACTOR_ID, id); });
}

void ReadFilms(const std::string& path) {
  read_records(path, " of Film file", F, [](int32_t) {});
}

void ReadRelations(const std::string& path) {
  const Entries<Actor> actors = entries_of(A);
  const Entries<Film> films = entries_of(F);
  const IdLookup actor_position(actors.ids);
  const IdLookup film_position(films.ids);
  std::vector<Link> links;
  for_each_numbered_line(path, " of Releations file", [&](std::string_view line) {
    const KeyValue kv = split_at_tab(line);
    // Both numbers are read before any lookup, so a bad actor number links nothing.
    const std::optional<int32_t> film = parse_id(kv.key);
    const std::optional<int32_t> actor = parse_id(kv.value);
    if (!film || !actor) return false;
    const std::optional<uint32_t> a = actor_position.find(*actor);
    if (!a) return true;
    const std::optional<uint32_t> f = film_position.find(*film);
    if (f) links.push_back(Link{*a, *f});
    return true;
  });
  append_links(links, actors, films);
}

void DataRead() {
  ReadActors(kActorsPath);
  ReadFilms(kFilmsPath);
}

void BuildGraph() { ReadRelations(kRelationsPath); }
