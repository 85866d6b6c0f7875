/*
 * Turns rows into (film, person) pairs: each part fills its own tally and chunk, and
 * read_principals joins them in part order. The titles must be read first, since film_of gives
 * both the film of a pair and the reason a title is refused. People are not looked up here, so a
 * kept pair can still be dropped by relations_to_write.
 */
#include "tables/principals.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "reading/read_table.h"

namespace {

struct PrincipalsPart {
  Tally tally;
  PairChunk pairs;
};

enum Column { kTconst, kNconst, kCategory, kColumnCount };
constexpr std::array<std::string_view, kColumnCount> kColumns = {"tconst", "nconst", "category"};

class PrincipalsParser {
 public:
  PrincipalsParser(const std::vector<std::string>& categories, const Titles& titles)
      : categories_(categories), titles_(titles) {}

  PrincipalsPart operator()(const RowSplitter& splitter, std::string_view rows) const {
    PrincipalsPart part;
    for_each_record<kColumnCount>(splitter, rows, part.tally, [&](const auto& fields, uint64_t line) {
      const auto title = imdb_number(fields[kTconst], "tt");
      const auto person = imdb_number(fields[kNconst], "nm");
      if (!title || !person) return part.tally.add(Reason::bad_identifier, line);
      // The first check that fails gives the row its one reason: an unwanted category on an
      // unknown title counts as wrong_category.
      if (std::find(categories_.begin(), categories_.end(), fields[kCategory]) == categories_.end())
        return part.tally.add(Reason::wrong_category, line);
      const int32_t film = titles_.film_of.get(*title);
      if (film < 0) return part.tally.add(reason_of(static_cast<TitleCode>(film)), line);
      part.tally.add(Reason::kept, line);
      part.pairs.pairs.push_back(film_person(film, *person));
      // Added in step with the pairs, so that line_of(i) finds the row of pairs[i].
      part.pairs.lines.add(line);
    });
    return part;
  }

 private:
  const std::vector<std::string>& categories_;
  const Titles& titles_;
};

}  // namespace

Principals read_principals(const std::filesystem::path& path, const std::vector<std::string>& categories,
                           const Titles& titles) {
  std::vector<PrincipalsPart> parts = read_table(path, kColumns, PrincipalsParser(categories, titles));
  Principals principals;
  principals.tally = tally_of_parts(parts);
  const std::vector<uint64_t> lines_before = lines_before_parts(parts);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    principals.pairs.push_back(std::move(parts[i].pairs));
    principals.pairs.back().lines_before = lines_before[i];
  }
  return principals;
}
