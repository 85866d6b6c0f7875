// title.episode: the series each episode belongs to.
#pragma once

#include <cstdint>
#include <filesystem>

#include "output/tally.h"
#include "tables/paged_table.h"

inline constexpr int32_t kNoSeries = -1;

struct EpisodeSeries {
  PagedTable<int32_t> series_of{kNoSeries};  // by episode
  PagedTable<uint8_t> is_series{0};  // whether a title has episodes
  Tally tally;
};

EpisodeSeries read_episode_series(const std::filesystem::path& path);
