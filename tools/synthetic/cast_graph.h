// The cast lists of a synthetic film collaboration graph shaped like real
// cast data: heavy-tailed cast sizes and careers, one giant component, a few
// small islands and some actors without films.
#pragma once

#include <cstdint>
#include <vector>

namespace synthetic {

struct CastShape {
  std::int64_t actors;
  std::int64_t films;
  std::int64_t relations;  // about this many (film, actor) slots in all
  std::uint64_t seed;
  std::int64_t max_cast = 500;
};

using Cast = std::vector<int>;  // actor indices of one film

struct Graph {
  std::vector<Cast> casts;  // by film index
};

// Depends only on the shape.
Graph generate_graph(const CastShape& shape);

}  // namespace synthetic
