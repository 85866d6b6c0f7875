/*
 * Builds the table from episode to series. parse_episodes runs on worker threads, each call
 * filling a part of its own, and read_episode_series then merges the parts in file order on the
 * calling thread, so the outcome does not hang on thread timing.
 */
#include "tables/episodes.h"

#include <array>
#include <string_view>
#include <vector>

#include "reading/read_table.h"
#include "tables/entry_lines.h"

namespace {

struct EpisodeOfSeries {
  int32_t episode;
  int32_t series;
};

// rows and lines grow together, so lines.line_of(i) is the line of rows[i].
struct EpisodesPart {
  Tally tally;
  std::vector<EpisodeOfSeries> rows;
  EntryLines lines;  // of the rows
};

constexpr std::array<std::string_view, 2> kColumns = {"tconst", "parentTconst"};

EpisodesPart parse_episodes(const RowSplitter& splitter, std::string_view rows) {
  EpisodesPart part;
  for_each_record<kColumns.size()>(splitter, rows, part.tally, [&](const auto& fields, uint64_t line) {
    const auto episode = imdb_number(fields[0], "tt");
    const auto series = imdb_number(fields[1], "tt");
    if (!episode || !series) return part.tally.add(Reason::bad_identifier, line);
    part.tally.add(Reason::kept);
    part.rows.push_back({*episode, *series});
    part.lines.add(line);
  });
  return part;
}

}  // namespace

EpisodeSeries read_episode_series(const std::filesystem::path& path) {
  const std::vector<EpisodesPart> parts = read_table(path, kColumns, parse_episodes);
  EpisodeSeries result;
  result.tally = tally_of_parts(parts);
  const std::vector<uint64_t> lines_before = lines_before_parts(parts);
  for (std::size_t p = 0; p < parts.size(); ++p) {
    for (std::size_t i = 0; i < parts[p].rows.size(); ++i) {
      const EpisodeOfSeries& row = parts[p].rows[i];
      int32_t& series = result.series_of.at(row.episode);
      // Workers count repeats as kept, so they are settled here and the first row wins. After
      // episode 10 under series 500, a row with 10 under 600 is recounted and does not mark 600 as
      // a series.
      if (series != kNoSeries) {
        result.tally.recount(Reason::kept, Reason::listed_again,
                             [&] { return lines_before[p] + parts[p].lines.line_of(i); });
        continue;
      }
      series = row.series;
      result.is_series.at(row.series) = 1;
    }
  }
  return result;
}
