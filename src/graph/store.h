// The process-wide actor–film store: filled by the readers on the main thread,
// read-only (and so safe to share between threads without locks) afterwards.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "graph/record_table.h"

// The text and the list are views of what the table owns (see record_table.h).
struct Actor {
  std::string_view name;
  std::span<const int32_t> films;  // one entry per accepted relation line, file order, repeats kept
};

struct Film {
  std::string_view title;
  std::span<const int32_t> actors;  // one entry per accepted relation line, file order, repeats kept
};

// By identifier, walked in ascending identifier order (see record_table.h).
extern RecordTable<Actor>& A;
extern RecordTable<Film>& F;
extern int32_t MAX_ACTOR_ID;  // largest actor identifier stored, or -1

// First actor (ascending identifier) with exactly this name, or -1.
int32_t FindActor(std::string name);
// First film (ascending identifier) with exactly this title, or -1.
int32_t FindFilm(std::string title);

// Back to the state before loading; lets tests and benchmarks load several graphs.
void ClearStore();
