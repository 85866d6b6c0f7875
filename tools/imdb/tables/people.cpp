/*
 * Gathers names for the people who occur in the pairs. read_people first marks them in the state
 * table, workers then parse the rows and drop anyone unmarked, and the calling thread merges the
 * parts in file order. The table is written only before and after the parallel phase, so workers
 * read it without a lock.
 */
#include "tables/people.h"

#include <array>
#include <string_view>

#include "reading/read_table.h"
#include "tables/entry_lines.h"

namespace {

struct PeoplePart {
  Tally tally;
  NamedIds names;
  EntryLines lines;  // of the names
};

// The values index both kColumns and the split fields, so their order must match the names below.
enum Column { kNconst, kPrimaryName, kColumnCount };
constexpr std::array<std::string_view, kColumnCount> kColumns = {"nconst", "primaryName"};

// The identifier as it is written when there is no name.
void write_name(std::string& out, std::string_view nconst, std::string_view name, Tally& tally, uint64_t line) {
  // out already holds earlier names, so an empty result shows as an unchanged length. A name of
  // blanks alone is then replaced by its identifier, such as nm0000102.
  const std::size_t start = out.size();
  if (name != kMissingValue && append_cleaned(out, name)) tally.add(Reason::cleaned, line);
  if (out.size() == start) out += nconst;
}

class PeopleParser {
 public:
  explicit PeopleParser(const PagedTable<PersonState>& state) : state_(state) {}

  PeoplePart operator()(const RowSplitter& splitter, std::string_view rows) const {
    PeoplePart part;
    for_each_record<kColumnCount>(splitter, rows, part.tally, [&](const auto& fields, uint64_t line) {
      const auto person = imdb_number(fields[kNconst], "nm");
      if (!person) return part.tally.add(Reason::bad_identifier, line);
      // get allocates no page, so a lookup changes nothing the other workers read.
      if (state_.get(*person) == kNotInPairs) return part.tally.add(Reason::no_kept_relation, line);
      part.tally.add(Reason::kept, line);
      part.names.add_written(
          *person, [&](std::string& out) { write_name(out, fields[kNconst], fields[kPrimaryName], part.tally, line); });
      part.lines.add(line);
    });
    return part;
  }

 private:
  const PagedTable<PersonState>& state_;
};

}  // namespace

People read_people(const std::filesystem::path& path, const PairChunks& pairs) {
  People people;
  for (const PairChunk& chunk : pairs)
    for (FilmPerson pair : chunk.pairs) people.state.at(person_of(pair)) = kNotNamed;
  const std::vector<PeoplePart> parts = read_table(path, kColumns, PeopleParser(people.state));
  people.tally = tally_of_parts(parts);
  // The first row of a person wins.
  const std::vector<uint64_t> lines_before = lines_before_parts(parts);
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const PeoplePart& part = parts[p];
    for (std::size_t i = 0; i < part.names.size(); ++i) {
      PersonState& state = people.state.at(part.names.id(i));
      if (state == kNamed) {
        people.tally.recount(Reason::kept, Reason::listed_again,
                             [&] { return lines_before[p] + part.lines.line_of(i); });
        continue;
      }
      // Whoever is still kNotNamed after the merge was in a pair but had no usable row.
      state = kNamed;
      people.names.add(part.names.id(i), part.names.text(i));
    }
  }
  return people;
}
