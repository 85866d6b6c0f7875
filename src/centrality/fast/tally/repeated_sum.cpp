// While the sum stays inside one binade [2^(e-1), 2^e) it is a multiple of
// ulp = 2^(e-53), so sum + term rounds to sum + step with the same step every
// time (unless term/ulp ends in exactly one half, where round-half-even makes
// the step alternate: those rare cases go one addition at a time). So a run of
// additions that provably stays below 2^e is one exact multiply-add in ulps.
#include "centrality/fast/tally/repeated_sum.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int64_t kUlpsPerBinade = int64_t{1} << 53;

}  // namespace

double add_repeatedly(double sum, double term, uint64_t times) {
  while (times > 0) {
    if (sum < term) {
      sum += term;
      --times;
      continue;
    }
    int exponent = 0;
    std::frexp(sum, &exponent);
    const double ulp = std::ldexp(1.0, exponent - 53);
    const double term_ulps = term / ulp;  // exact: a power-of-two scaling
    if (term_ulps < 0.5) return sum;  // every addition rounds back to sum, forever
    const double fraction = term_ulps - std::floor(term_ulps);
    const auto step_ulps = static_cast<int64_t>(std::nearbyint(term_ulps));
    const int64_t sum_ulps = static_cast<int64_t>(sum / ulp);
    // Room such that every addition of the run lands strictly below 2^exponent.
    const int64_t room = kUlpsPerBinade - sum_ulps - static_cast<int64_t>(std::ceil(term_ulps)) - 1;
    if (fraction == 0.5 || room < step_ulps) {
      sum += term;
      --times;
      continue;
    }
    const uint64_t run = std::min<uint64_t>(times, static_cast<uint64_t>(room / step_ulps));
    sum += static_cast<double>(static_cast<int64_t>(run) * step_ulps) * ulp;
    times -= run;
  }
  return sum;
}

double add_repeatedly_by_loop(double sum, double term, uint64_t times) {
  for (uint64_t i = 0; i < times; ++i) sum += term;
  return sum;
}
