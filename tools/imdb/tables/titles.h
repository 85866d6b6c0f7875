// title.basics: which titles are films, under which identifier and title,
// and why the others are not.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "output/tally.h"
#include "tables/episodes.h"
#include "tables/named_ids.h"
#include "tables/paged_table.h"

struct TitleFilter {
  std::vector<std::string> title_types{"movie"};
  bool include_adult = false;
  std::optional<int> from_year, to_year;
};

// What a title counts as, for the principals rows that name it: the
// identifier of a film (its own, or its series' for an episode counted as
// part of its series), or one of these reasons why it is not one.
enum TitleCode : int32_t {
  kUnknownTitle = -1,
  kWrongTitleType = -2,
  kAdultTitle = -3,
  kOutsideYears = -4,
  kUnknownSeries = -5,
};

Reason reason_of(TitleCode code);

struct Titles {
  PagedTable<int32_t> film_of{kUnknownTitle};  // a film identifier or a TitleCode, by title
  NamedIds texts;  // of every title that can be a film
  Tally tally;
};

// With series (--episodes-as-series), a kept episode counts as its series.
Titles read_titles(const std::filesystem::path& path, const TitleFilter& filter, const EpisodeSeries* series);
