/*
 * Decides for each title which film it counts as, in two steps. The parser judges rows one by one,
 * giving each a code and, where it may be needed, a text; add_part then merges the parts in order
 * into film_of. Kept episodes wait until all parts are merged, because their series may be listed
 * after them.
 */
#include "tables/titles.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "reading/read_table.h"
#include "tables/entry_lines.h"

namespace {

// Marks, in a part, a kept episode whose film is its series, known only
// once every title has been read.
constexpr int32_t kKeptEpisode = -6;

// One row with a valid identifier, dropped or not: dropped titles are merged too, so that film_of
// can tell why a title is no film.
struct TitleRow {
  int32_t id;
  int32_t code;  // a film identifier, a TitleCode or kKeptEpisode
  int32_t text;  // index in the part's texts, or -1
};

struct TitlesPart {
  Tally tally;
  std::vector<TitleRow> rows;
  // Filled in step with rows, so line_of(i) belongs to rows[i].
  EntryLines lines;  // of the rows
  NamedIds texts;
};

enum Column { kTconst, kTitleType, kPrimaryTitle, kIsAdult, kStartYear, kColumnCount };
constexpr std::array<std::string_view, kColumnCount> kColumns = {"tconst", "titleType", "primaryTitle", "isAdult",
                                                                 "startYear"};

// The whole field must be a number that fits an int: "1994" gives 1994, while "1994x" and an empty
// field give no year.
std::optional<int> year_of(std::string_view field) {
  int year = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), year);
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return year;
}

// The first reason that applies is the one counted, type before adult before years. Both bounds
// are inclusive: from 1990 to 1999 keeps 1999 and drops 2000. A title without a year is dropped as
// soon as either bound is set.
std::optional<TitleCode> why_dropped(const TitleFilter& filter, std::string_view type, bool adult,
                                     std::optional<int> year) {
  const auto& types = filter.title_types;
  if (std::find(types.begin(), types.end(), type) == types.end()) return kWrongTitleType;
  if (adult && !filter.include_adult) return kAdultTitle;
  const bool years_filtered = filter.from_year || filter.to_year;
  if (years_filtered &&
      (!year || (filter.from_year && *year < *filter.from_year) || (filter.to_year && *year > *filter.to_year)))
    return kOutsideYears;
  return std::nullopt;
}

// "primaryTitle (startYear)", or the title alone without a year; the
// identifier as it is written when there is no title.
void write_title(std::string& out, std::string_view tconst, std::string_view title, std::string_view year, Tally& tally,
                 uint64_t line) {
  const std::size_t start = out.size();
  if (title != kMissingValue && append_cleaned(out, title)) tally.add(Reason::cleaned, line);
  // Nothing was appended, either because the title is missing or because cleaning left it empty.
  // The year still follows, as in "tt0000005 (1994)".
  if (out.size() == start) out += tconst;
  if (year_of(year)) {
    out += " (";
    out += year;
    out += ")";
  }
}

class TitleParser {
 public:
  TitleParser(const TitleFilter& filter, const EpisodeSeries* series) : filter_(filter), series_(series) {}

  TitlesPart operator()(const RowSplitter& splitter, std::string_view rows) const {
    TitlesPart part;
    for_each_record<kColumnCount>(splitter, rows, part.tally, [&](const auto& fields, uint64_t line) {
      const auto id = imdb_number(fields[kTconst], "tt");
      if (!id) return part.tally.add(Reason::bad_identifier, line);
      add_title(part, *id, fields, line);
    });
    return part;
  }

 private:
  void add_title(TitlesPart& part, int32_t id, const std::array<std::string_view, kColumnCount>& fields,
                 uint64_t line) const {
    const std::optional<TitleCode> drop =
        why_dropped(filter_, fields[kTitleType], fields[kIsAdult] == "1", year_of(fields[kStartYear]));
    // Without series, an episode that passes the filter is a film of its own, under its own
    // identifier.
    const bool episode = series_ && !drop && fields[kTitleType] == "tvEpisode";
    const int32_t code = drop ? *drop : episode ? kKeptEpisode : id;
    part.tally.add(drop ? reason_of(*drop) : Reason::kept, line);
    // A series needs its text even when the filter drops it, since kept episodes may count as it.
    // A kept episode has a negative code and so gets no text here.
    const bool can_be_film = code >= 0 || (series_ && series_->is_series.get(id));
    int32_t text = -1;
    if (can_be_film) {
      // Taken before the text is added, so it is the index the new text will have.
      text = static_cast<int32_t>(part.texts.size());
      part.texts.add_written(id, [&](std::string& out) {
        write_title(out, fields[kTconst], fields[kPrimaryTitle], fields[kStartYear], part.tally, line);
      });
    }
    part.rows.push_back({id, code, text});
    part.lines.add(line);
  }

  const TitleFilter& filter_;
  const EpisodeSeries* series_;
};

// The first row of a title wins; kept episodes are left for the caller.
void add_part(Titles& titles, const TitlesPart& part, uint64_t lines_before, std::vector<int32_t>& kept_episodes) {
  for (std::size_t i = 0; i < part.rows.size(); ++i) {
    const TitleRow& row = part.rows[i];
    int32_t& film = titles.film_of.at(row.id);
    // kUnknownTitle also means not seen yet, so no row may store it as its code. Any other value,
    // even a drop reason, comes from an earlier row.
    if (film != kUnknownTitle) {
      // The recount must name the reason the parser counted the row under. kKeptEpisode is not a
      // TitleCode and was counted as kept.
      const bool kept = row.code >= 0 || row.code == kKeptEpisode;
      titles.tally.recount(kept ? Reason::kept : reason_of(static_cast<TitleCode>(row.code)), Reason::listed_again,
                           [&] { return lines_before + part.lines.line_of(i); });
      continue;
    }
    film = row.code;
    if (row.code == kKeptEpisode) kept_episodes.push_back(row.id);
    if (row.text >= 0) titles.texts.add(row.id, part.texts.text(row.text));
  }
}

}  // namespace

Reason reason_of(TitleCode code) {
  switch (code) {
    case kWrongTitleType:
      return Reason::wrong_title_type;
    case kAdultTitle:
      return Reason::adult;
    case kOutsideYears:
      return Reason::outside_years;
    case kUnknownSeries:
      return Reason::unknown_series;
    case kUnknownTitle:
      break;
  }
  return Reason::unknown_title;
}

Titles read_titles(const std::filesystem::path& path, const TitleFilter& filter, const EpisodeSeries* series) {
  const std::vector<TitlesPart> parts = read_table(path, kColumns, TitleParser(filter, series));
  Titles titles;
  titles.tally = tally_of_parts(parts);
  std::vector<int32_t> kept_episodes;
  const std::vector<uint64_t> lines_before = lines_before_parts(parts);
  for (std::size_t i = 0; i < parts.size(); ++i) add_part(titles, parts[i], lines_before[i], kept_episodes);
  for (int32_t episode : kept_episodes) {
    // series is not null here: the parser gives out kKeptEpisode only when it has one.
    const int32_t parent = series->series_of.get(episode);
    // The series only has to be listed, not to pass the filter: one stored as kWrongTitleType
    // still becomes the film of its episodes. An episode with no series, or an unlisted one,
    // becomes kUnknownSeries, though its row stays counted as kept.
    const bool known = parent != kNoSeries && titles.film_of.get(parent) != kUnknownTitle;
    titles.film_of.at(episode) = known ? parent : kUnknownSeries;
  }
  // The texts were added in file order, which need not be identifier order.
  titles.texts.sort_by_id();
  return titles;
}
