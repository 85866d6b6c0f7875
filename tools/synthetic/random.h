// Randomness for the generators: fixed output on every platform and
// standard library, so a seed always gives the same files.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

namespace synthetic {

// xoshiro256** seeded through splitmix64: fixed output on every platform,
// unlike std:: distributions.
inline std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

class Rng {
 public:
  // Different streams of one seed are independent, so each option can
  // consume its own randomness without disturbing the others.
  Rng(std::uint64_t seed, std::uint64_t stream) {
    std::uint64_t state = seed ^ (stream * 0xd1b54a32d192ed03ULL);
    for (auto& word : s_) word = splitmix64(state);
  }

  std::uint64_t next() {
    const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 45);
    return result;
  }

  // Uniform in [0, 1).
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

  bool chance(double p) { return uniform() < p; }

  // Uniform in [0, n); n is far below 2^53 here, so the bias is negligible.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(uniform() * static_cast<double>(n)); }

  std::int64_t between(std::int64_t lo, std::int64_t hi) { return lo + static_cast<std::int64_t>(below(hi - lo + 1)); }

  // Pareto variate with minimum 1 and tail exponent alpha.
  double pareto(double alpha) { return std::pow(1.0 - uniform(), -1.0 / alpha); }

 private:
  static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::uint64_t s_[4];
};

// 0 .. n-1 in random order (our own Fisher-Yates: std::shuffle differs
// between standard libraries).
inline std::vector<int> shuffled_indices(std::int64_t n, Rng& rng) {
  std::vector<int> indices(static_cast<std::size_t>(n));
  std::iota(indices.begin(), indices.end(), 0);
  for (std::size_t i = indices.size(); i > 1; --i) std::swap(indices[i - 1], indices[rng.below(i)]);
  return indices;
}

// Picks an index in [lo, hi) with probability proportional to its weight.
class WeightedPicker {
 public:
  explicit WeightedPicker(const std::vector<double>& weights) : cumulative_(weights.size() + 1, 0.0) {
    std::partial_sum(weights.begin(), weights.end(), cumulative_.begin() + 1);
  }

  std::size_t pick(Rng& rng, std::size_t lo, std::size_t hi) const {
    const double x = cumulative_[lo] + rng.uniform() * (cumulative_[hi] - cumulative_[lo]);
    auto it = std::upper_bound(cumulative_.begin() + lo + 1, cumulative_.begin() + hi + 1, x);
    return std::min<std::size_t>(it - cumulative_.begin() - 1, hi - 1);
  }

 private:
  std::vector<double> cumulative_;  // cumulative_[i] = sum of the first i weights
};

}  // namespace synthetic
