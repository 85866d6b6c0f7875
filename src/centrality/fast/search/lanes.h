// One bit per source of a multi-source search batch: 256 lanes as four 64-bit
// words in a GCC vector, which becomes AVX2 where the build targets it and
// pairs of SSE2 operations elsewhere.
#pragma once

#include <bit>
#include <cstdint>

// Everything that takes or returns lane words by value is forced inline: the
// AVX2 and the portable clones of the search loops pass such words in
// different registers, so no call may cross between them.
#define LANES_INLINE [[gnu::always_inline]] inline
#define LANES_INLINE_LAMBDA __attribute__((always_inline))

struct alignas(32) Lanes {
  static constexpr int kCount = 256;
  typedef uint64_t Words __attribute__((vector_size(32)));

  Words w{};

  LANES_INLINE static Lanes single(int lane) {
    Lanes x;
    x.w[lane >> 6] = uint64_t{1} << (lane & 63);
    return x;
  }

  LANES_INLINE bool any() const { return (w[0] | w[1] | w[2] | w[3]) != 0; }
  LANES_INLINE bool has(int lane) const { return (w[lane >> 6] >> (lane & 63)) & 1; }

  LANES_INLINE Lanes operator|(Lanes o) const { return {w | o.w}; }
  LANES_INLINE Lanes operator&(Lanes o) const { return {w & o.w}; }
  LANES_INLINE Lanes operator^(Lanes o) const { return {w ^ o.w}; }
  LANES_INLINE Lanes operator~() const { return {~w}; }
  LANES_INLINE Lanes& operator|=(Lanes o) {
    w |= o.w;
    return *this;
  }
  LANES_INLINE Lanes& operator&=(Lanes o) {
    w &= o.w;
    return *this;
  }
};

// Per-lane counts of many Lanes words without visiting set bits one by one.
// Words are summed in groups of 16 by a carry-save adder tree (Harley-Seal):
// partial sums of weight 1, 2, 4 and 8 stay bit-sliced, and only the weight-16
// carry of each group ripples into the bit-sliced totals, so a word costs a
// few branch-free operations. A word counted many times over (a long cast of
// actors of a single film) goes into bit-sliced totals of its own, once per
// set bit of its count, instead of once per actor.
class LaneCounter {
 public:
  LANES_INLINE void add(Lanes x) {
    group_[grouped_++] = x;
    if (grouped_ == kGroup) add_group();
  }

  // Below a long cast, adding the word again and again is cheaper: the
  // carries of the bit-sliced totals branch (on IMDb's movie graph, weighting
  // every count took 1.29 times the wall time, 2 pairs of runs, 15 cores).
  // The search loops never weight: even a call out of line on a path never
  // taken cost L 1.04 times the wall time (4 pairs); long casts are counted
  // after them.
  static constexpr uint64_t kWeightedFrom = 256;
  LANES_INLINE void add(Lanes x, uint64_t times) {
    if (times >= kWeightedFrom) return add_weighted(x, times);
    add_unless_long(x, times);
  }
  // What the search loops call: a long cast is left to add_weighted.
  LANES_INLINE void add_unless_long(Lanes x, uint64_t times) {
    if (times >= kWeightedFrom) return;
    for (uint64_t i = 0; i < times; ++i) add(x);
  }

  // The word by reference: it is called out of the clones of the search loops.
  [[gnu::noinline]] void add_weighted(const Lanes& x, uint64_t times) {
    weighted_used_ = true;
    for (int j = 0; times != 0; ++j, times >>= 1) {
      if (times & 1) ripple(weighted_, j, x);
    }
  }

  uint64_t count(int lane) const {
    uint64_t total = 0;
    for (int j = 0; j < kSlices; ++j) total |= uint64_t{sixteens_[j].has(lane)} << j;
    total = 16 * total + 8 * eights_.has(lane) + 4 * fours_.has(lane) + 2 * twos_.has(lane) + ones_.has(lane);
    for (int i = 0; i < grouped_; ++i) total += group_[i].has(lane);
    for (int j = 0; weighted_used_ && j < kWeightedSlices; ++j) total += uint64_t{weighted_[j].has(lane)} << j;
    return total;
  }

  void reset() { *this = LaneCounter{}; }

 private:
  static constexpr int kGroup = 16;
  static constexpr int kSlices = 29;  // 16 * 2^29 exceeds any count of actors
  static constexpr int kWeightedSlices = 33;  // 2^33 too

  // Adds x at weight 2^j to the bit-sliced totals.
  template <int kCount>
  LANES_INLINE static void ripple(Lanes (&slices)[kCount], int j, Lanes x) {
    for (Lanes carry = x; carry.any(); ++j) {
      const Lanes next = slices[j] & carry;
      slices[j] = slices[j] ^ carry;
      carry = next;
    }
  }

  // Adds a and b to sum; returns the carry of weight twice the sum's.
  LANES_INLINE static Lanes carry_save(Lanes& sum, Lanes a, Lanes b) {
    const Lanes u = sum ^ a;
    const Lanes carry = (sum & a) | (u & b);
    sum = u ^ b;
    return carry;
  }

  // Four words from first into the partial sums; the carry of weight 4.
  LANES_INLINE Lanes fold4(int first) {
    const Lanes a = carry_save(ones_, group_[first], group_[first + 1]);
    const Lanes b = carry_save(ones_, group_[first + 2], group_[first + 3]);
    return carry_save(twos_, a, b);
  }

  // Eight words from first; the carry of weight 8.
  LANES_INLINE Lanes fold8(int first) { return carry_save(fours_, fold4(first), fold4(first + 4)); }

  LANES_INLINE void add_group() {
    ripple(sixteens_, 0, carry_save(eights_, fold8(0), fold8(8)));
    grouped_ = 0;
  }

  Lanes group_[kGroup];
  int grouped_ = 0;
  Lanes ones_, twos_, fours_, eights_;
  Lanes sixteens_[kSlices];
  Lanes weighted_[kWeightedSlices];
  bool weighted_used_ = false;
};
