// Writes the three input files of actors_graph: each under a temporary name
// in the folder first, renamed only once all three are whole, so that a run
// that fails leaves no file that looks complete.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "tables/named_ids.h"
#include "tables/pairs.h"

struct GraphCounts {
  std::size_t actors, films, relations;
};

// actors and films sorted by identifier; only the films of some relation
// are written. Throws OutputError.
GraphCounts write_graph(const std::filesystem::path& dir, const NamedIds& actors, const NamedIds& films,
                        const std::vector<FilmPerson>& relations);
