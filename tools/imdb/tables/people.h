// name.basics: the names of the people of the pairs, and only theirs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "output/tally.h"
#include "tables/named_ids.h"
#include "tables/paged_table.h"
#include "tables/pairs.h"

enum PersonState : uint8_t { kNotInPairs, kNotNamed, kNamed };

struct People {
  PagedTable<PersonState> state{kNotInPairs};
  NamedIds names;
  Tally tally;
};

People read_people(const std::filesystem::path& path, const PairChunks& pairs);
