#include "graph/input/readers.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "graph/id_lookup.h"
#include "graph/input/input_notes.h"
#include "graph/input/line_reader.h"
#include "graph/input/parse_line.h"
#include "graph/store.h"

namespace {

// message_tail names the file after the line number: " of Actors file".
void report_unreadable(std::FILE* reports, int64_t line_number, const char* message_tail) {
  std::fprintf(reports, "Could not read the line %lld%s\n", static_cast<long long>(line_number), message_tail);
  std::fflush(reports);
}

// Calls read_line on every non-empty line, split at its first TAB; a false
// return reports the line.
template <class ReadLine>
ReadReport for_each_numbered_line(const std::string& path, const char* message_tail, std::FILE* reports,
                                  ReadLine read_line) {
  ReadReport report;
  LineReader reader(path);
  FileNotes notes(path, report.notes);
  std::string_view line;
  int64_t number = 1;
  for (; reader.next(line); ++number) {
    if (number == 1) notes.first_line(line);
    if (line.empty()) continue;
    if (line.back() == '\r') notes.line_ending_in_cr();
    const KeyValue kv = split_at_tab(line);
    if (!read_line(kv)) {
      report_unreadable(reports, number, message_tail);
    } else if (kv.key.size() == line.size()) {
      notes.line_without_tab(number, line);
    }
  }
  if (reader.error() != 0) report.unread.push_back(path + ": " + std::strerror(reader.error()));
  report.missing += reader.missing() != 0;
  notes.finish(reader, number - 1);
  return report;
}

// Records of the actors or films file: identifier, TAB, text.
template <class Table, class OnStored>
ReadReport read_records(const std::string& path, const char* message_tail, std::FILE* reports, Table& table,
                        OnStored on_stored) {
  ReadReport report = for_each_numbered_line(path, message_tail, reports, [&](const KeyValue& kv) {
    const std::optional<int32_t> id = parse_id(kv.key);
    if (!id) return false;
    table.append(*id, kv.value);
    on_stored(*id);
    return true;
  });
  table.seal();  // the last line of an identifier wins
  return report;
}

// A relation line as read: film identifier, actor identifier.
struct Relation {
  int32_t film;
  int32_t actor;
};

struct Link {
  uint32_t actor;  // position in A
  uint32_t film;  // position in F
};

// The relations whose actor and film are both stored, in file order. Lookups
// in tables of millions of identifiers miss the cache; asking for those of a
// few lines ahead overlaps the misses, which one line at a time would queue.
std::vector<Link> links_of(const std::vector<Relation>& relations, const IdLookup& actor_position,
                           const IdLookup& film_position) {
  // 16: on L, 8 and 32 load within noise of it (the load stage 0.92 and 0.98 of the time without prefetches).
  constexpr size_t kAhead = 16;
  std::vector<Link> links;
  links.reserve(relations.size());
  for (size_t i = 0; i < relations.size(); ++i) {
    if (i + kAhead < relations.size()) {
      actor_position.prefetch(relations[i + kAhead].actor);
      film_position.prefetch(relations[i + kAhead].film);
    }
    const std::optional<uint32_t> a = actor_position.find(relations[i].actor);
    if (!a) continue;
    const std::optional<uint32_t> f = film_position.find(relations[i].film);
    if (f) links.push_back(Link{*a, *f});
  }
  return links;
}

// Relations that all name something unknown are most often written the
// other way round (actor, TAB, film): the ranking would be all zeros.
std::string none_linked_note(const std::string& path, const std::vector<Relation>& relations,
                             const IdLookup& actor_position, const IdLookup& film_position) {
  uint64_t no_film = 0, no_actor = 0, swapped = 0;
  for (const Relation& r : relations) {
    no_film += !film_position.find(r.film);
    no_actor += !actor_position.find(r.actor);
    swapped += actor_position.find(r.film) && film_position.find(r.actor);
  }
  const auto count = [](uint64_t n) { return std::to_string(n); };
  std::string note = path + ": none of its " + count(relations.size()) + " relations links a stored film and actor (" +
                     count(no_film) + " name no stored film, " + count(no_actor) +
                     " no stored actor); each line is a film's identifier, TAB, an actor's";
  if (swapped > 0) note += "; read the other way round, " + count(swapped) + " of them would link";
  return note;
}

// Appends to each record's list the identifiers the links pair it with, in
// file order: a stable counting sort gathers each record's identifiers.
template <class Table>
void append_grouped(const std::vector<Link>& links, Table& table, uint32_t Link::*side,
                    const std::vector<int32_t>& other_ids, uint32_t Link::*other) {
  std::vector<size_t> begin(table.size() + 1);
  for (const Link& link : links) ++begin[link.*side + 1];
  for (size_t i = 1; i < begin.size(); ++i) begin[i] += begin[i - 1];
  std::vector<int32_t> grouped(links.size());
  std::vector<size_t> next(begin.begin(), begin.end() - 1);
  for (const Link& link : links) grouped[next[link.*side]++] = other_ids[link.*other];
  next = {};
  table.extend_lists(begin, grouped);
}

}  // namespace

ReadReport& ReadReport::operator+=(const ReadReport& later) {
  notes.insert(notes.end(), later.notes.begin(), later.notes.end());
  unread.insert(unread.end(), later.unread.begin(), later.unread.end());
  missing += later.missing;
  return *this;
}

ReadReport ReadActors(const std::string& path, std::FILE* reports) {
  return read_records(path, " of Actors file", reports, A,
                      [](int32_t id) { MAX_ACTOR_ID = std::max(MAX_ACTOR_ID, id); });
}

ReadReport ReadFilms(const std::string& path, std::FILE* reports) {
  // "Film", not "Films", as users' scripts have always matched it: kept on purpose.
  return read_records(path, " of Film file", reports, F, [](int32_t) {});
}

ReadReport ReadRelations(const std::string& path, std::FILE* reports) {
  std::vector<Relation> relations;
  // "Releations" as users' scripts have always matched it: kept on purpose.
  ReadReport report = for_each_numbered_line(path, " of Releations file", reports, [&](const KeyValue& kv) {
    // Both numbers are read before any lookup, so a bad actor number links nothing.
    const std::optional<int32_t> film = parse_id(kv.key);
    const std::optional<int32_t> actor = parse_id(kv.value);
    if (!film || !actor) return false;
    relations.push_back(Relation{*film, *actor});
    return true;
  });
  const std::vector<int32_t> actor_ids = ids_of(A);
  const std::vector<int32_t> film_ids = ids_of(F);
  const IdLookup actor_position(actor_ids), film_position(film_ids);
  const std::vector<Link> links = links_of(relations, actor_position, film_position);
  // With no actor or no film stored, that is the mistake, and has its own note.
  if (links.empty() && !relations.empty() && !actor_ids.empty() && !film_ids.empty()) {
    report.notes.push_back(none_linked_note(path, relations, actor_position, film_position));
  }
  relations = {};
  append_grouped(links, A, &Link::actor, film_ids, &Link::film);
  append_grouped(links, F, &Link::film, actor_ids, &Link::actor);
  return report;
}

std::string data_path(const std::string& folder, const std::string& file) {
  return folder.ends_with('/') ? folder + file : folder + "/" + file;
}

ReadReport DataRead(std::FILE* reports, const std::string& folder) {
  ReadReport report = ReadActors(data_path(folder, kActorsFile), reports);
  report += ReadFilms(data_path(folder, kFilmsFile), reports);
  return report;
}

ReadReport BuildGraph(std::FILE* reports, const std::string& folder) {
  return ReadRelations(data_path(folder, kRelationsFile), reports);
}
