// What the fuzz targets share: a scratch folder of their own for the bytes
// under test, and the checks every load and every ranking must pass. A failed
// check traps, which the fuzzer records as a finding. Linking this in also
// sends standard output to /dev/null: the readers report every bad line there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "centrality/ranking.h"
#include "graph/store.h"

// A failed check traps.
inline void require(bool holds) {
  if (!holds) __builtin_trap();
}

inline std::string_view bytes_of(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// This process's own folder, made on first use and removed at exit.
const std::string& scratch_dir();

// Writes bytes to scratch_dir()/name and returns the path.
std::string write_scratch(const std::string& name, std::string_view bytes);

// What scratch_dir()/name holds, or nothing when it cannot be read.
std::string read_scratch(const std::string& name);

// Traps unless the store is consistent (see store_mismatch).
void check_store();

// Loads into an empty store, then checks it.
template <class Load>
void load_and_check(Load load) {
  ClearStore();
  load();
  check_store();
}

// Traps unless ranking is the true best k of all_scores (see top_k_mismatch)
// and the file at path holds one line per entry.
void check_ranking(const Ranking& ranking, const Ranking& all_scores, uint64_t k, Order order, const std::string& path);
