// The files of a synthetic IMDb, written from its catalogue with IMDb's
// columns: "\N" for missing values, JSON-like characters, crew categories
// with their jobs, rows sorted by identifier as IMDb sorts them.
#pragma once

#include <cstdint>
#include <filesystem>

#include "imdb_catalogue.h"

namespace synthetic {

void write_title_basics(const Catalogue& c, const std::filesystem::path& path);
void write_title_episode(const Catalogue& c, const std::filesystem::path& path);
void write_name_basics(const Catalogue& c, const std::filesystem::path& path);
// Returns the rows written.
std::uint64_t write_title_principals(const Catalogue& c, const std::filesystem::path& path);

}  // namespace synthetic
