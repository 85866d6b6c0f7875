// One bit per source of a multi-source search batch: 256 lanes as four 64-bit
// words in a GCC vector, which becomes AVX2 where the build targets it and
// pairs of SSE2 operations elsewhere.
#pragma once

#include <bit>
#include <cstdint>

struct alignas(32) Lanes {
  static constexpr int kCount = 256;
  typedef uint64_t Words __attribute__((vector_size(32)));

  Words w{};

  static Lanes single(int lane) {
    Lanes x;
    x.w[lane >> 6] = uint64_t{1} << (lane & 63);
    return x;
  }
  static Lanes all() {
    Lanes x;
    x.w = ~x.w;
    return x;
  }

  bool any() const { return (w[0] | w[1] | w[2] | w[3]) != 0; }
  bool has(int lane) const { return (w[lane >> 6] >> (lane & 63)) & 1; }

  Lanes operator|(Lanes o) const { return {w | o.w}; }
  Lanes operator&(Lanes o) const { return {w & o.w}; }
  Lanes operator^(Lanes o) const { return {w ^ o.w}; }
  Lanes operator~() const { return {~w}; }
  Lanes& operator|=(Lanes o) {
    w |= o.w;
    return *this;
  }
  Lanes& operator&=(Lanes o) {
    w &= o.w;
    return *this;
  }
};

// Per-lane counts of many Lanes words without visiting set bits one by one:
// the words go into bit-sliced counters (slice j holds bit j of every lane's
// count), where adding a word is a ripple of ANDs and XORs that stops after
// two slices on average.
class LaneCounter {
 public:
  void add(Lanes x) {
    for (int j = 0; x.any(); ++j) {
      const Lanes carry = slices_[j] & x;
      slices_[j] = slices_[j] ^ x;
      x = carry;
    }
  }

  // Count of one lane, then all slices cleared by reset().
  uint64_t count(int lane) const {
    uint64_t total = 0;
    for (int j = 0; j < kSlices; ++j) total |= uint64_t{slices_[j].has(lane)} << j;
    return total;
  }

  void reset() {
    for (Lanes& s : slices_) s = Lanes{};
  }

 private:
  static constexpr int kSlices = 33;  // more than any count of actors
  Lanes slices_[kSlices];
};
