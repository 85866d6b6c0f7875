// Bit sets for the searches' marks.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

// A fixed-size set of small integers, one bit each, so a worker's marks for a
// million actors fit in its cache.
class BitSet {
 public:
  explicit BitSet(size_t size) : words_((size + 63) / 64) {}

  bool contains(size_t i) const { return (words_[i >> 6] >> (i & 63)) & 1; }
  bool empty() const {
    return std::all_of(words_.begin(), words_.end(), [](uint64_t w) { return w == 0; });
  }
  // Members 64w .. 64w + 63, one bit each.
  uint64_t word(size_t w) const { return words_[w]; }
  void clear() { std::fill(words_.begin(), words_.end(), 0); }
  void insert(size_t i) { words_[i >> 6] |= uint64_t{1} << (i & 63); }
  void erase(size_t i) { words_[i >> 6] &= ~(uint64_t{1} << (i & 63)); }
  // Calls fn on each member, in ascending order; fn may erase members. Inlined,
  // as drain below, so it keeps the instruction set of the loop that calls it.
  template <class Fn>
  [[gnu::always_inline]] inline void for_each(Fn fn) const {
    for (size_t w = 0; w < words_.size(); ++w) {
      for (uint64_t bits = words_[w]; bits != 0; bits &= bits - 1) {
        fn(static_cast<uint32_t>(64 * w + std::countr_zero(bits)));
      }
    }
  }
  // Calls fn on each member, in ascending order, and empties the set.
  template <class Fn>
  [[gnu::always_inline]] inline void drain(Fn fn) {
    for (size_t w = 0; w < words_.size(); ++w) {
      for (uint64_t bits = std::exchange(words_[w], 0); bits != 0; bits &= bits - 1) {
        fn(static_cast<uint32_t>(64 * w + std::countr_zero(bits)));
      }
    }
  }

 private:
  std::vector<uint64_t> words_;
};
