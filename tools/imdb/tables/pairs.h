// A (film, person) relation packed in one word, so that millions of them
// sit in a flat array and compare as numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "tables/entry_lines.h"

using FilmPerson = uint64_t;

inline FilmPerson film_person(int32_t film, int32_t person) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(film)) << 32) | static_cast<uint32_t>(person);
}
inline int32_t film_of(FilmPerson pair) { return static_cast<int32_t>(pair >> 32); }
inline int32_t person_of(FilmPerson pair) { return static_cast<int32_t>(pair & 0xffffffffu); }

// Pairs of one chunk of the file, in file order, with the line of each.
struct PairChunk {
  std::vector<FilmPerson> pairs;
  EntryLines lines;  // of the pairs
  uint64_t lines_before = 0;  // the file's, up to the chunk
};

// Pairs in file order, as the chunks of the file gave them: gathering them
// in one array would hold them twice for a while.
using PairChunks = std::vector<PairChunk>;
