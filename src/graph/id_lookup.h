// Identifier -> dense position, for the hot loops that would otherwise do one
// ordered-map lookup per relation line. Identifiers that fill most of their
// range (the usual case) index a direct table, 4 bytes per identifier; others
// go to open addressing with linear probing and a Fibonacci hash, one cache
// line per lookup for any pattern, including the all-multiples-of-12 inputs
// that defeat an identity hash.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class IdLookup {
 public:
  // Position i is given to ids[i]; ids must be distinct.
  explicit IdLookup(const std::vector<int32_t>& ids);

  // Starts fetching where find(id) will look: the table is far larger than the
  // cache, so lookups of many ids overlap their misses when prefetched ahead.
  // Always inlined: called, it would seem to the compiler to do nothing, and
  // its calls were dropped.
  [[gnu::always_inline]] void prefetch(int32_t id) const {
    if (!direct_.empty()) {
      const uint64_t offset = offset_of(id);
      if (offset < direct_.size()) __builtin_prefetch(&direct_[offset]);
    } else {
      __builtin_prefetch(&slots_[slot_of(id)]);
    }
  }

  std::optional<uint32_t> find(int32_t id) const {
    if (!direct_.empty()) {
      const uint64_t offset = offset_of(id);
      if (offset >= direct_.size() || direct_[offset] == kEmpty) return std::nullopt;
      return direct_[offset];
    }
    for (uint32_t slot = slot_of(id);; slot = (slot + 1) & mask_) {
      const Entry& e = slots_[slot];
      if (e.position == kEmpty) return std::nullopt;
      if (e.id == id) return e.position;
    }
  }

 private:
  struct Entry {
    int32_t id;
    uint32_t position;
  };
  static constexpr uint32_t kEmpty = UINT32_MAX;

  // Where id sits in the direct table; past its end for ids out of range, below lowest_ included.
  uint64_t offset_of(int32_t id) const { return static_cast<uint64_t>(int64_t{id} - lowest_); }

  uint32_t slot_of(int32_t id) const {
    return static_cast<uint32_t>((static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  std::vector<uint32_t> direct_;  // position of lowest_ + i, or kEmpty
  int64_t lowest_ = 0;
  std::vector<Entry> slots_;
  uint32_t mask_ = 0;
  int shift_ = 64;
};

// The identifiers of a store's table, ascending, so position i is the i-th
// smallest identifier.
template <class Table>
std::vector<int32_t> ids_of(const Table& table) {
  std::vector<int32_t> ids;
  ids.reserve(table.size());
  for (const auto& entry : table) ids.push_back(entry.first);
  return ids;
}
