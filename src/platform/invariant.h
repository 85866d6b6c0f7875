// Invariants that the fast paths rest on and that no test sees directly,
// checked in the sanitizer builds (ACTORS_GRAPH_CHECK_INVARIANTS) and compiled
// out elsewhere, where the condition is not even evaluated.
#pragma once

#include <cstdio>
#include <cstdlib>

#if defined(ACTORS_GRAPH_CHECK_INVARIANTS)
#define CHECK_INVARIANT(condition, what)                                               \
  do {                                                                                 \
    if (!(condition)) {                                                                \
      std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, what); \
      std::abort();                                                                    \
    }                                                                                  \
  } while (false)
#else
#define CHECK_INVARIANT(condition, what) \
  do {                                   \
  } while (false)
#endif
