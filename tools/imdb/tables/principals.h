// title.principals: the (film, person) pairs of the wanted categories on
// titles that count as films.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "output/tally.h"
#include "tables/pairs.h"
#include "tables/titles.h"

struct Principals {
  PairChunks pairs;  // repeats included
  Tally tally;  // the pairs counted as kept
};

Principals read_principals(const std::filesystem::path& path, const std::vector<std::string>& categories,
                           const Titles& titles);
